#include "framework/rangelimits.h"

#include <cmath>

namespace {

const QVector<QPair<QString, RangeLimit>>& limitKeys()
{
    static const QVector<QPair<QString, RangeLimit>> keys{
        {QStringLiteral("max"), RangeLimit::Maximum},
        {QStringLiteral("min"), RangeLimit::Minimum},
        {QStringLiteral("step"), RangeLimit::SingleStep}};
    return keys;
}

}  // namespace

RangeLimitList rangeLimits(const QJsonObject& values)
{
    RangeLimitList limits;
    for (const auto& key : limitKeys()) {
        if (values.contains(key.first)) {
            limits.append({key.second, values.value(key.first).toInt()});
        }
    }
    return limits;
}

RangeLimitList rangeLimits(const QJsonArray& values)
{
    RangeLimitList limits;
    for (const QJsonValue& element : values) {
        const QJsonObject object = element.toObject();
        for (const auto& key : limitKeys()) {
            if (object.contains(key.first)) {
                limits.append({key.second, object.value(key.first).toInt()});
                break;
            }
        }
    }
    return limits;
}

RangeLimitList rangeLimits(const QJsonValue& entry)
{
    if (entry.isObject()) {
        return rangeLimits(entry.toObject());
    }
    if (entry.isArray()) {
        return rangeLimits(entry.toArray());
    }
    return {};
}

namespace {

// The sensor's signed fields come as 64-bit unsigned numbers in two's complement (-1234 as
// 2^64 - 1234), which an editor's integer takes back as the signed number.
double numberOf(const QVariant& value, bool* ok)
{
    if (value.type() == QVariant::ULongLong) {
        const qulonglong bits = value.toULongLong(ok);
        return double(qlonglong(bits));
    }
    return value.toDouble(ok);
}

}  // namespace

bool rangeTakes(const QVariant& value, int minimum, int maximum)
{
    bool ok = false;
    const double number = numberOf(value, &ok);
    return ok && std::isfinite(number) && number == std::floor(number) && number >= minimum &&
           number <= maximum;
}

int nearestInRange(const QVariant& value, int minimum, int maximum)
{
    bool ok = false;
    double number = numberOf(value, &ok);
    if (!ok || !std::isfinite(number)) {
        number = 0;
    }
    return int(qBound(double(minimum), std::round(number), double(maximum)));
}

QString valueText(const QVariant& value)
{
    if (value.type() == QVariant::ULongLong) {
        return QString::number(qlonglong(value.toULongLong()));
    }
    return value.toString();
}
