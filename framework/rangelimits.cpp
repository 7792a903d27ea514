#include "framework/rangelimits.h"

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
