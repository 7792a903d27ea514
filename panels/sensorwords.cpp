#include "panels/sensorwords.h"

#include <QCoreApplication>

namespace {

const char kContext[] = "SensorWords";
// The names the sensor family reports.
const char* const kOutputNames[] = {QT_TRANSLATE_NOOP("SensorWords", "WARN"),
                                    QT_TRANSLATE_NOOP("SensorWords", "FAULT"),
                                    QT_TRANSLATE_NOOP("SensorWords", "DIRT")};
const char kOk[] = QT_TRANSLATE_NOOP("SensorWords", "Ok");

}  // namespace

QString auxiliaryOutputName(const QByteArray& name)
{
    for (const char* known : kOutputNames) {
        if (name == known) {
            return QCoreApplication::translate(kContext, known);
        }
    }
    return QString::fromUtf8(name);
}

QString sensorStateWord(const QString& word)
{
    // Where the catalogue has no word for it (English), the sensor's own spelling stays.
    if (word.trimmed().compare(QLatin1String(kOk), Qt::CaseInsensitive) == 0) {
        const QString translated = QCoreApplication::translate(kContext, kOk);
        return translated == QLatin1String(kOk) ? word : translated;
    }
    return word;
}
