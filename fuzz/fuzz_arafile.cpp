// Arbitrary old project files: no crash, and every area header of the file keeps a row of its
// own between area 0 and the empty areas that complete the sensor's count; refused when the
// headers and area 0 are more areas than a project holds.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/arafileconverter.h"
#include "storage/arealistlimits.h"

namespace {

const int kAreaCount = 32;

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

int headerCount(const QByteArray& file)
{
    QTextStream stream(file);
    int count = 0;
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.trimmed().toLower().startsWith(QLatin1String("[area"))) {
            ++count;
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), int(size));
    QTextStream stream(file);
    QString text;
    const bool converted = AraFileConverter::convert(stream, kAreaCount, &text);
    const int headers = headerCount(file);
    check(converted == (headers > 0 && headers + 1 <= AreaListLimits::kMaxAreas));
    if (!converted) {
        check(text.isEmpty());
        return 0;
    }
    const QStringList areas = text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    check(areas.size() == qMax(kAreaCount, headers + 1));
    for (const QString& area : areas) {
        check(area.trimmed().startsWith(QLatin1String("Area=")));
    }
    return 0;
}
