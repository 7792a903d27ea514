#include "framework/parameterscontent.h"

#include <QStringList>
#include <QVariantList>

namespace ParametersContent {

QString valueText(const QVariant& value)
{
    if (value.type() == QVariant::List) {
        QStringList parts;
        const QVariantList elements = value.toList();
        for (const QVariant& element : elements) {
            parts.append(ParametersContent::valueText(element));
        }
        return parts.join(QLatin1Char(','));
    }
    return value.toString();
}

QVariant fromText(const QString& text, const QVariant& sample)
{
    switch (static_cast<int>(sample.type())) {
        case QMetaType::Double:
            return text.toDouble();
        case QMetaType::QVariantList: {
            const QVariantList samples = sample.toList();
            const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (parts.size() != samples.size()) {
                return QVariant();
            }
            QVariantList list;
            for (int i = 0; i < parts.size(); ++i) {
                list.append(fromText(parts.at(i), samples.at(i)));
            }
            return list;
        }
        case QMetaType::QString:
            return text;
        case QMetaType::Bool:
            // Booleans are written as true and false; reading them as integers would turn every
            // stored true into false.
            if (text == QLatin1String("true")) {
                return true;
            }
            if (text == QLatin1String("false")) {
                return false;
            }
            return text.toInt(nullptr, 10) != 0;
        default:
            return text.toInt(nullptr, 10);
    }
}

}  // namespace ParametersContent
