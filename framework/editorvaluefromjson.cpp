#include "framework/editorvaluefromjson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>
#include <limits>

QVariant integerFromCNotation(const QString& text)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 0);
    if (!ok) {
        return QVariant();
    }
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    return number;
}

QVariant plainValueFromJson(const QJsonValue& value)
{
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool();
        case QJsonValue::Double:
            return value.toDouble();
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Array: {
            QVariantList list;
            const QJsonArray elements = value.toArray();
            for (const QJsonValue& element : elements) {
                list.append(plainValueFromJson(element));
            }
            return list;
        }
        case QJsonValue::Object: {
            QVariantMap map;
            const QJsonObject members = value.toObject();
            for (auto it = members.begin(); it != members.end(); ++it) {
                map.insert(it.key(), plainValueFromJson(it.value()));
            }
            return map;
        }
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return QVariant();
}

QVariant editorValueFromJson(const QJsonValue& value)
{
    if (value.isString()) {
        const QVariant number = integerFromCNotation(value.toString());
        if (number.isValid()) {
            return number;
        }
    }
    return plainValueFromJson(value);
}
