// Arbitrary area input map texts, as project files and scan logs carry them: no crash, and
// every map read writes a text that reads back to the same map, and the last map of a length
// is found from the end as a reading of them all finds it.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "panels/areainputmaptext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    // The first line, when there is one, names keys to leave alone, as a loader would.
    const int end = content.indexOf(QLatin1Char('\n'));
    const QStringList exceptions =
        end < 0 ? QStringList() : content.left(end).split(QLatin1Char(','));
    const QList<QVector<int>> maps = areaInputMapEntries(content, exceptions);
    for (const QVector<int>& areas : maps) {
        const QString text = areaInputMapText(areas);
        const QList<QVector<int>> again = areaInputMapEntries(text);
        if (areas.isEmpty() ? !again.isEmpty() && !again.first().isEmpty()
                            : again != QList<QVector<int>>{areas}) {
            abort();
        }
    }
    // The last map of each length, read from the end, is the one a reading of them all ends on.
    for (int count = 0; count <= 4; ++count) {
        QVector<int> last;
        const bool found = lastAreaInputMapEntry(content, count, exceptions, &last);
        QVector<int> expected;
        bool any = false;
        for (const QVector<int>& areas : maps) {
            if (areas.size() == count) {
                expected = areas;
                any = true;
            }
        }
        if (found != any || last != expected) {
            abort();
        }
    }
    return 0;
}
