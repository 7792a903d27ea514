// Arbitrary bytes read as a project file: decoded, checksum-tested, split into sections and
// their information lines read. A project composed from the same bytes must always read back.
#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/projectfilecodec.h"
#include "storage/projectinformation.h"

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
    } else if (!sections.information.isEmpty() || !sections.areas.isEmpty()) {
        abort();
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
    if (!ProjectFileCodec::parse(ProjectFileCodec::decode(ProjectFileCodec::encode(composed)),
                                 &written)) {
        abort();
    }
    return 0;
}
