// Several areas at once as text: the area list of the whole table, and the dragged rows that
// reorder areas within the table while the sensor's copies stay on their numbers.
#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "areas/arealistcodec.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "areatablefixture.h"

namespace {

const QString kFormat = QString::fromLatin1(AbstractAreaTableModel::kMimeType);

QString areaWithPoint(int id, int x)
{
    return QStringLiteral("Area=%1\nType=3:Points=0,%2").arg(id).arg(x);
}

int pointOf(const QSharedPointer<AreaObject>& area)
{
    return qRound(area->at(0)->vertexAt(0).x());
}

// Local copies at 1000 + 100 r, remote copies at 5000 + 100 r.
void fill(AreaTableModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setLocalContent(row, areaWithPoint(row, 1000 + 100 * row));
        model.setRemoteContent(row, areaWithPoint(row, 5000 + 100 * row));
    }
}

QMimeData* dragData(const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(kFormat, bytes);
    return data;
}

}  // namespace

class TestAreaListTransfer : public QObject
{
    Q_OBJECT

private slots:
    void listTextRoundTrip();
    void partialLists_data();
    void partialLists();
    void entriesAreDataStreamStrings_data();
    void entriesAreDataStreamStrings();
    void damagedEntriesAreRefused_data();
    void damagedEntriesAreRefused();
    void dragDataNamesEachRowOnce();
    void whereAreasMayBeDropped_data();
    void whereAreasMayBeDropped();
    void dropTwoRowsThenRecoverTheSensorCopies();
    void dragOneRowDown();

private:
    RegionFactory m_factory;
};

void TestAreaListTransfer::listTextRoundTrip()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 4);
    fill(model);
    const QString local = model.localContent();
    QVERIFY(!local.startsWith(model.areaSeparator()));
    QVERIFY(!local.endsWith(model.areaSeparator()));
    QCOMPARE(local.split(model.areaSeparator()).size(), 4);

    AreaTableModel other;
    AreaTableFixture::prepare(other, m_factory, 4);
    other.setLocalContent(local);
    other.setRemoteContent(model.remoteContent());
    QCOMPARE(other.localContent(), local);
    QCOMPARE(other.remoteContent(), model.remoteContent());

    QSignalSpy changed(&model, &AbstractAreaTableModel::AreaChanged);
    model.setRemoteContent(model.remoteContent());
    QCOMPARE(changed.count(), 0);
}

void TestAreaListTransfer::partialLists_data()
{
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("changedRows");

    QTest::newRow("fewer areas than rows") << 3 << 3;
    QTest::newRow("more areas than rows") << 7 << 5;
}

void TestAreaListTransfer::partialLists()
{
    QFETCH(int, areas);
    QFETCH(int, changedRows);

    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 5);
    model.copyArea(1);
    QStringList texts;
    for (int i = 0; i < areas; ++i) {
        texts.append(areaWithPoint(i, 3000 + i));
    }
    // Blank lines beyond the separator count as nothing.
    model.setLocalContent(texts.join("\n\n\n\n"));
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(model.differsFromSensorCopy(row), row < changedRows);
    }
    QVERIFY(model.isCopyBufferEmpty());
}

void TestAreaListTransfer::entriesAreDataStreamStrings_data()
{
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("none") << QStringList();
    QTest::newRow("one") << QStringList{"Area=1\nType=3\n\nArea=1"};
    QTest::newRow("empty and null")
        << QStringList{QStringLiteral(""), QString(), QStringLiteral("x")};
    QTest::newRow("beyond Latin-1") << QStringList{QStringLiteral("\u00e9\u65e5\U0001F600")};
}

void TestAreaListTransfer::entriesAreDataStreamStrings()
{
    QFETCH(QStringList, entries);

    QByteArray streamed;
    QDataStream stream(&streamed, QIODevice::WriteOnly);
    for (const QString& entry : entries) {
        stream << entry;
    }
    QCOMPARE(AreaListCodec::encodeEntries(entries), streamed);
    QStringList decoded;
    QVERIFY(AreaListCodec::decodeEntries(streamed, &decoded));
    QCOMPARE(decoded, entries);
}

void TestAreaListTransfer::damagedEntriesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray whole = AreaListCodec::encodeEntries({"Area=1"});
    QTest::newRow("count cut short") << whole.left(3);
    QTest::newRow("text cut short") << whole.left(whole.size() - 1);
    QTest::newRow("odd count") << QByteArray::fromHex("00000003616263");
    QTest::newRow("count beyond the data") << QByteArray::fromHex("7ffffff00041");
    QTest::newRow("whole entry then rubbish") << whole + QByteArray("\x01", 1);
}

void TestAreaListTransfer::damagedEntriesAreRefused()
{
    QFETCH(QByteArray, bytes);

    QStringList decoded;
    QVERIFY(!AreaListCodec::decodeEntries(bytes, &decoded));

    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    QScopedPointer<QMimeData> data(dragData(bytes));
    QVERIFY(!model.canDropMimeData(data.data(), Qt::MoveAction, 1, 0, QModelIndex()));
    QVERIFY(!model.dropMimeData(data.data(), Qt::MoveAction, 1, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 3);
}

void TestAreaListTransfer::dragDataNamesEachRowOnce()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 6);
    fill(model);
    QCOMPARE(model.mimeTypes(), QStringList{kFormat});
    QScopedPointer<QMimeData> data(
        model.mimeData({model.index(2, 0), model.index(2, 2), QModelIndex(), model.index(5, 0)}));
    QStringList entries;
    QVERIFY(AreaListCodec::decodeEntries(data->data(kFormat), &entries));
    QCOMPARE(entries, (QStringList{model.remoteContent(2) + "\n\n" + model.localContent(2),
                                   model.remoteContent(5) + "\n\n" + model.localContent(5)}));

    QScopedPointer<QMimeData> none(model.mimeData({}));
    QVERIFY(none->hasFormat(kFormat));
    QVERIFY(none->data(kFormat).isEmpty());
}

void TestAreaListTransfer::whereAreasMayBeDropped_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("rowsAfter");

    const QByteArray one =
        AreaListCodec::encodeEntries({areaWithPoint(1, 1000) + "\n\n" + areaWithPoint(1, 2000)});
    const int move = Qt::MoveAction;
    QTest::newRow("append") << 4 << one << kFormat << move << true << 5;
    QTest::newRow("before an editable row") << 2 << one << kFormat << move << true << 5;
    QTest::newRow("onto an item") << -1 << one << kFormat << move << false << 4;
    QTest::newRow("before the laser-off area") << 0 << one << kFormat << move << false << 4;
    QTest::newRow("before an output-demo area") << 3 << one << kFormat << move << false << 4;
    QTest::newRow("other format") << 2 << one << "text/plain" << move << false << 4;
    // An empty drag asked the table for zero new rows.
    QTest::newRow("no entry") << 2 << QByteArray() << kFormat << move << false << 4;
    QTest::newRow("ignored, accepted place")
        << 2 << one << kFormat << int(Qt::IgnoreAction) << true << 4;
    QTest::newRow("ignored, refused place")
        << 0 << one << kFormat << int(Qt::IgnoreAction) << false << 4;
}

void TestAreaListTransfer::whereAreasMayBeDropped()
{
    QFETCH(int, row);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QFETCH(int, action);
    QFETCH(bool, accepted);
    QFETCH(int, rowsAfter);

    AreaTableModel model;
    model.setOutputDemoArea({3});
    AreaTableFixture::prepare(model, m_factory, 4);
    QMimeData data;
    data.setData(format, bytes);
    const auto dropAction = Qt::DropAction(action);
    QCOMPARE(model.canDropMimeData(&data, dropAction, row, 0, QModelIndex()), accepted);
    QCOMPARE(model.dropMimeData(&data, dropAction, row, 0, QModelIndex()), accepted);
    QCOMPARE(model.rowCount(), rowsAfter);
}

void TestAreaListTransfer::dropTwoRowsThenRecoverTheSensorCopies()
{
    AreaTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AreaTableFixture::prepare(model, m_factory, 6);
    fill(model);
    QScopedPointer<QMimeData> data(model.mimeData({model.index(1, 0), model.index(4, 0)}));
    QVERIFY(model.dropMimeData(data.data(), Qt::MoveAction, 3, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(pointOf(model.localArea(3)), 1100);
    QCOMPARE(pointOf(model.remoteArea(3)), 5100);
    QCOMPARE(pointOf(model.localArea(4)), 1400);
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.localArea(row)->id(), row);
        QCOMPARE(model.remoteArea(row)->id(), row);
    }
    // Rows below the former count get their remote copies back; the rest keep theirs.
    QTRY_COMPARE(pointOf(model.remoteArea(3)), 5300);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(pointOf(model.remoteArea(row)), 5000 + 100 * row);
    }
    QCOMPARE(pointOf(model.remoteArea(6)), 5400);
    QCOMPARE(pointOf(model.remoteArea(7)), 5500);
}

void TestAreaListTransfer::dragOneRowDown()
{
    AreaTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AreaTableFixture::prepare(model, m_factory, 6);
    fill(model);
    // What the table view does for a move: the drop first, then it removes the dragged row.
    QScopedPointer<QMimeData> data(model.mimeData({model.index(1, 0)}));
    QVERIFY(model.dropMimeData(data.data(), Qt::MoveAction, 4, 0, QModelIndex()));
    QVERIFY(model.removeRows(1, 1));
    QCOMPARE(model.rowCount(), 6);

    const QVector<int> locals{1000, 1200, 1300, 1100, 1400, 1500};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(pointOf(model.localArea(row)), locals.at(row));
        QCOMPARE(model.localArea(row)->id(), row);
    }
    QTRY_COMPARE(pointOf(model.remoteArea(1)), 5100);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(pointOf(model.remoteArea(row)), 5000 + 100 * row);
    }
}

QTEST_MAIN(TestAreaListTransfer)
#include "tst_arealisttransfer.moc"
