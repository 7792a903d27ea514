#include "framework/jsonvalueconversion.h"

#include <QJsonArray>
#include <QVariantList>
#include <limits>

QVariant jsonValueToVariant(const QJsonValue& value)
{
    if (value.isString()) {
        const QString text = value.toString();
        if (text.startsWith(QLatin1String("0x"))) {
            bool ok = false;
            const qlonglong number = text.toLongLong(&ok, 0);
            if (ok) {
                if (number >= std::numeric_limits<int>::min() &&
                    number <= std::numeric_limits<int>::max()) {
                    return static_cast<int>(number);
                }
                return number;
            }
        }
        return text;
    }
    // Qt's own conversion gives whole numbers as 64-bit integers and null as a null pointer;
    // descriptions count on doubles (a "6.25" must read back into a parameter whose default
    // is 0) and on null meaning no value.
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isNull()) {
        return QVariant();
    }
    return value.toVariant();
}

QVariant jsonDefaultToVariant(const QJsonValue& value)
{
    if (!value.isArray()) {
        return jsonValueToVariant(value);
    }
    QVariantList list;
    const QJsonArray elements = value.toArray();
    for (const QJsonValue& element : elements) {
        list.append(jsonValueToVariant(element));
    }
    return list;
}
