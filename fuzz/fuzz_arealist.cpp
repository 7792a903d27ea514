// Arbitrary dragged-area data dropped into a small area table, and arbitrary text read as an
// area list: no crash, no undefined behaviour, entries that decode encode back to the same
// bytes, and every row keeps its number.
#include <QApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "areas/arealistcodec.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"

namespace {

// More entries only make more of the same rows.
constexpr int kMostEntries = 8;

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        fprintf(stderr, "check failed on line %d\n", line);
        abort();
    }
}

void checkNumbers(const AreaTableModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        check(model.localArea(row)->id() == row);
        check(model.remoteArea(row)->id() == row);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run and never destroyed: the offscreen platform frees nothing at exit.
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application)
    // Unknown kinds are expected here by the thousand.
    QLoggingCategory::setFilterRules(QStringLiteral("skarnel.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
    QStringList entries;
    const bool decoded = AreaListCodec::decodeEntries(data, &entries);
    if (decoded) {
        check(AreaListCodec::encodeEntries(entries) == data);
    }
    if (entries.size() > kMostEntries) {
        return 0;
    }

    static RegionFactory factory;
    AreaTableModel model;
    model.setRegionFactory(&factory);
    QPainterPath field;
    field.addRect(-10000, -10000, 20000, 20000);
    model.setFieldOfView(field);
    model.setMaxRange(10000);
    model.setRegionCount(1);
    model.setItemCount(3);

    QMimeData mime;
    mime.setData(QString::fromLatin1(AbstractAreaTableModel::kMimeType), data);
    const bool dropped = model.dropMimeData(&mime, Qt::MoveAction, 1, 0, QModelIndex());
    check(dropped == (decoded && !entries.isEmpty()));
    check(model.rowCount() == 3 + (dropped ? entries.size() : 0));
    QCoreApplication::processEvents();
    checkNumbers(model);

    model.setLocalContent(QString::fromUtf8(data));
    model.setRemoteContent(QString::fromUtf8(data));
    checkNumbers(model);
    model.cleanAreas();
    check(!model.hasChangedAreas());
    return 0;
}
