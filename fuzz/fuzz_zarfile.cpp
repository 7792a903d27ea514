// Arbitrary areas files of the sibling tool: no crash, one area per block between area 0 and
// the empty areas, and every point a pair of integers however large the file's numbers are;
// refused once the blocks are more areas, or a block more regions, than a project holds.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/arealistlimits.h"
#include "storage/zarfileconverter.h"

namespace {

const int kAreaCount = 32;

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

// Blocks end at empty lines; the end of the file closes a last block that has lines.
int blockCount(const QByteArray& file, bool* sawEmptyLine, bool* overLimits)
{
    QTextStream stream(file);
    int blocks = 0;
    int lines = 0;
    *sawEmptyLine = false;
    *overLimits = false;
    QString line;
    while (stream.readLineInto(&line)) {
        line = line.trimmed();
        if (line.contains(QLatin1Char(':'))) {
            continue;
        }
        if (line.isEmpty()) {
            *sawEmptyLine = true;
            ++blocks;
            lines = 0;
        } else {
            ++lines;
        }
        // Area 0 comes before the file's areas.
        if (blocks + 1 > AreaListLimits::kMaxAreas || lines > AreaListLimits::kMaxRegions) {
            *overLimits = true;
        }
    }
    return blocks + (lines > 0 ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), int(size));
    QTextStream stream(file);
    QString text;
    const bool converted = ZarFileConverter::convert(stream, kAreaCount, &text);
    bool sawEmptyLine = false;
    bool overLimits = false;
    const int blocks = blockCount(file, &sawEmptyLine, &overLimits);
    check(converted == (sawEmptyLine && !overLimits));
    if (!converted) {
        check(text.isEmpty());
        return 0;
    }
    const QStringList areas = text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    check(areas.size() == qMax(kAreaCount, blocks + 1));

    static const QRegularExpression region(
        QStringLiteral("^Type=3:Id=\\d+:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points="
                       "(-?\\d+,-?\\d+(\\|-?\\d+,-?\\d+)*)?$"));
    for (const QString& area : areas) {
        QStringList lines = area.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        check(!lines.isEmpty() && lines.takeFirst().startsWith(QLatin1String("Area=")));
        for (const QString& line : lines) {
            check(region.match(line).hasMatch());
        }
    }
    return 0;
}
