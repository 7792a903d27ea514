#include "panels/outputledcolor.h"

#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace {

/// A component as the profile gives it; anything but a whole number in int's range is 0, so
/// that a stray 1e30 or "255" can never be read as a colour.
int colorComponent(const QJsonObject& color, const char* key)
{
    const QJsonValue value = color.value(QLatin1String(key));
    if (!value.isDouble()) {
        return 0;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(number);
}

}  // namespace

LEDIconManager::LedColor outputLedColor(const QJsonArray& colors, int index)
{
    if (index < 0 || index >= colors.size()) {
        index = colors.size() - 1;
    }
    if (colors.isEmpty()) {
        return LEDIconManager::Gray;
    }
    const QJsonObject color = colors.at(index).toObject();
    const int r = colorComponent(color, "r");
    const int g = colorComponent(color, "g");
    const int b = colorComponent(color, "b");
    if (r == 255 && g == 255 && b == 0) {
        return LEDIconManager::Yellow;
    }
    if (r == 255 && g == 165 && b == 0) {
        return LEDIconManager::Orange;
    }
    if (r == 255 && g == 0 && b == 0) {
        return LEDIconManager::Red;
    }
    if (r == 0 && g == 0 && b == 255) {
        return LEDIconManager::Blue;
    }
    // Green stays for the inputs: no output colour maps to it.
    return LEDIconManager::Gray;
}

QJsonArray defaultOutputColorModel()
{
    return QJsonArray{QJsonObject{{"r", 255}, {"g", 255}}, QJsonObject{{"r", 255}, {"g", 165}},
                      QJsonObject{{"r", 255}}};
}
