#include "panels/ledtext.h"

namespace {

const int kSingleCharacterPointSize = 12;
const int kLongerTextPointSize = 9;

}  // namespace

int ledTextPointSize(const QString& text)
{
    return text.size() < 2 ? kSingleCharacterPointSize : kLongerTextPointSize;
}

QPixmap ledPicture(const LEDIconManager& manager, LEDIconManager::LedColor color,
                   const QString& text, bool textVisible, const QColor& textColor)
{
    if (!textVisible) {
        return manager.pixmap(color);
    }
    return manager.pixmap(color, text, ledTextPointSize(text), textColor);
}
