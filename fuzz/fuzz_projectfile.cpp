// Arbitrary bytes read as a project file: decoded, checksum-tested, split into sections and
// their information lines read. A project composed from the same bytes must always read back,
// and give back every section as it was written, wherever the text form can carry it.
#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "storage/projectfilecodec.h"
#include "storage/projectinformation.h"

namespace {

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        fprintf(stderr, "check failed on line %d\n", line);
        abort();
    }
}

// A section's lines as the reader gives them back: one per line feed, trimmed.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return lines;
}

// A line that starts with "[" is a section header to the reader, wherever it stands.
bool carried(const QString& text)
{
    for (const QString& line : linesOf(text)) {
        if (line.startsWith(QLatin1Char('['))) {
            return false;
        }
    }
    return true;
}

// A header line in any text may start or restart any section, its own or another's; only
// texts without one come back as written.
void checkSections(const ProjectFileContent& content, const ProjectSections& read)
{
    if (!carried(content.productName) || !carried(content.settings) ||
        !carried(content.areaInputMap) || !carried(content.areas) || !carried(content.command)) {
        return;
    }
    if (!content.productName.contains(QLatin1Char('\n'))) {
        const QStringList information{
            QStringLiteral("Sensor_model=%1").arg(content.productName).trimmed(),
            QStringLiteral("App_version="),
            QStringLiteral("App_revision="),
            QStringLiteral("Settings_per_area=false"),
            QStringLiteral("Supports_detached=false"),
            QString()};
        check(read.information == information);
    }
    // Each content text ends its section with an empty line of its own.
    check(read.settings == linesOf(content.settings) + QStringList{QString()});
    check(read.areaInputMapSettings == linesOf(content.areaInputMap) + QStringList{QString()});
    check(read.areas == linesOf(content.areas) + QStringList{QString()});
    check(read.command == (content.command.isNull() ? QStringList() : linesOf(content.command)));
    check(read.masterSlaveSettings.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString text = ProjectFileCodec::decode(bytes);
    ProjectSections sections;
    if (ProjectFileCodec::parse(text, &sections)) {
        ProjectInformation::parse(sections.information);
    } else {
        check(sections.information.isEmpty() && sections.areas.isEmpty());
    }

    // The same bytes as the contents of a project: whatever they hold, the written file must
    // pass its own checksum after a trip through the stored bytes.
    const QList<QByteArray> fields = bytes.split('\0');
    ProjectFileContent content;
    content.productName = QString::fromUtf8(fields.value(0));
    content.settings = QString::fromUtf8(fields.value(1));
    content.areaInputMap = QString::fromUtf8(fields.value(2));
    content.areas = QString::fromUtf8(fields.value(3));
    if (fields.size() > 4) {
        content.command = QString::fromUtf8(fields.value(4));
    }
    ProjectSections written;
    const QString composed = ProjectFileCodec::compose(content);
    check(ProjectFileCodec::parse(ProjectFileCodec::decode(ProjectFileCodec::encode(composed)),
                                  &written));
    checkSections(content, written);
    return 0;
}
