// Arbitrary XML project files: no crash, never more than the sensor's counts and the reader's
// limits, every area back on its own row once the area table has split the joined texts, and
// what a document gave, written out again, is well formed and gives every area.
#include <QBuffer>
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "areas/arealistcodec.h"
#include "storage/xmlfilehandler.h"
#include "storage/xmlprojectwriter.h"
#include "storage/xmlsaxreader.h"

namespace {

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

bool parse(const QByteArray& document, int regions, int areas, ProjectSections* sections)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    XmlFileHandler handler;
    handler.setMaxRegions(regions);
    handler.setMaxAreas(areas);
    const bool ok = XmlSaxReader::parse(&buffer, &handler);
    *sections = handler.sectionLists();
    return ok;
}

// The file manager joins the area texts with an empty line, the area table splits them there
// and each area its lines at line ends: area i must land on row i whole, with its area line
// first and one line per region, each region holding no more points than the reader keeps.
void checkRows(const QStringList& areas, int regions)
{
    const QString separator = QStringLiteral("\n\n");
    const QStringList rows = AreaListCodec::splitParts(areas.join(separator), separator);
    check(rows == areas);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList lines = rows.at(i).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        check(lines.size() == 1 + regions);
        check(lines.first().section(QLatin1Char('|'), 0, 0) == QStringLiteral("Area=%1").arg(i));
        for (int j = 1; j < lines.size(); ++j) {
            const QStringList items = lines.at(j).split(QLatin1Char(':'));
            check(items.contains(QStringLiteral("Id=%1").arg(j - 1)));
            for (const QString& item : items) {
                if (item.startsWith(QLatin1String("Points=")) ||
                    item.startsWith(QLatin1String("Sections="))) {
                    check(item.count(QLatin1Char('|')) <= 5000);
                }
            }
        }
    }
}

QVector<XmlProjectContent::Item> items(const QStringList& lines)
{
    QVector<XmlProjectContent::Item> result;
    for (const QString& line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        result.append({line.left(equals), line.mid(equals + 1)});
    }
    return result;
}

// The area texts as the writer would take them from areas holding them: the region lines in
// order, numbered by their position.
XmlProjectContent contentOf(const ProjectSections& sections)
{
    XmlProjectContent content;
    content.information = items(sections.information);
    content.hasSettings = true;
    content.settings = items(sections.settings);
    for (int i = 0; i < sections.areas.size(); ++i) {
        const QStringList lines = sections.areas.at(i).split(QLatin1Char('\n'));
        XmlProjectArea area;
        area.id = i;
        for (int j = 1; j < lines.size(); ++j) {
            area.regions.append({j - 1, lines.at(j), QStringLiteral(":")});
        }
        content.areas.append(area);
    }
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte picks the sensor's counts, small so that the defaults stay cheap.
    const int regions = data[0] & 0x7;
    const int areas = (data[0] >> 3) & 0x1f;
    const QByteArray document(reinterpret_cast<const char*>(data) + 1, int(size - 1));

    ProjectSections sections;
    if (!parse(document, regions, areas, &sections)) {
        return 0;
    }
    check(sections.information.size() <= 101 && sections.settings.size() <= 101);
    check(sections.areas.isEmpty() || sections.areas.size() == areas);
    checkRows(sections.areas, regions);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    check(XmlProjectWriter::write(&out, contentOf(sections)));
    ProjectSections again;
    check(parse(out.data(), regions, areas, &again));
    // The written document always has its areas element, so the areas come complete.
    check(again.areas.size() == areas);
    return 0;
}
