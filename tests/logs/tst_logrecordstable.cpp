// The records table of the log player: rows read from the log on demand, the header of the
// last column by model, the LED columns as painted, and the error tool tips of the profile.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "logs/kivloghandler.h"
#include "logs/logrecordsdelegate.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"
#include "playerlog.h"
#include "support/screenshot.h"

class TestLogRecordsTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutHandler();
    void lastHeader_data();
    void lastHeader();
    void cells();
    void leds_data();
    void leds();
    void errorToolTip_data();
    void errorToolTip();
    void sameMarksKeepTable();
    void marksKeepTheOrderTheyWereSetIn_data();
    void marksKeepTheOrderTheyWereSetIn();
    void followsTheReader();
    void headersFitAfterLanguageChange();
    void narrowestShowsEveryColumn_data();
    void narrowestShowsEveryColumn();
    void markedTimeIsWhole();

private:
    /// Opens and indexes `records` in `reader`, with `model` following it.
    bool load(KivLogHandler& reader, LogRecordsModel& model, const QVector<LogRecord>& records,
              const QByteArray& product = QByteArrayLiteral("QEB-20LX"),
              const QByteArray& auxiliaryOutputs = QByteArray());

    QTemporaryDir m_dir;
    int m_logs = 0;
};

void TestLogRecordsTable::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

bool TestLogRecordsTable::load(KivLogHandler& reader, LogRecordsModel& model,
                               const QVector<LogRecord>& records, const QByteArray& product,
                               const QByteArray& auxiliaryOutputs)
{
    const QString path = m_dir.filePath(QStringLiteral("table%1.ubh").arg(++m_logs));
    if (!PlayerLog::write(path, records, product, auxiliaryOutputs)) {
        return false;
    }
    model.setLogHandler(&reader);
    return reader.open(path) && reader.getDataInit(false);
}

void TestLogRecordsTable::withoutHandler()
{
    LogRecordsModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), int(LogRecordsModel::ColumnCount));
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::SizeHintRole)}) {
        QVERIFY(!model.data(model.index(0, 0), role).isValid());
    }
    QVERIFY(model.record(0).distances.isEmpty());

    // A handler that goes first leaves an empty table, not a dangling one.
    auto reader = std::make_unique<KivLogHandler>();
    QVERIFY(load(*reader, model, {PlayerLog::record(0, 1000)}));
    QCOMPARE(model.rowCount(), 1);
    reader.reset();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(0, 0)).isValid());
}

void TestLogRecordsTable::lastHeader_data()
{
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QString>("header");
    const QString both = QStringLiteral("Log Time/Power on Count");
    QTest::newRow("listed model") << QByteArray("KIV-64PT-13") << both;
    QTest::newRow("listed model in a longer name, lower case")
        << QByteArray(" kiv-62ptb-07 rev2 ") << both;
    QTest::newRow("other model") << QByteArray("QEB-20LX") << QStringLiteral("Log Time");
    QTest::newRow("near miss") << QByteArray("KIV-64PT-1") << QStringLiteral("Log Time");
}

void TestLogRecordsTable::lastHeader()
{
    QFETCH(QByteArray, product);
    QFETCH(QString, header);
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, {PlayerLog::record(0, 1000)}, product));
    QCOMPARE(model.headerData(LogRecordsModel::LogTimeColumn, Qt::Horizontal).toString(), header);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Timestamp"));
    QCOMPARE(model.headerData(7, Qt::Vertical).toInt(), 7);
}

void TestLogRecordsTable::cells()
{
    QVector<LogRecord> records = {PlayerLog::record(0, 1000, 5), PlayerLog::record(1, 1025)};
    records[0].areaNumbers = {3, 4};
    records[0].errorCode = QStringLiteral("1A");
    // A record without detections.
    records[1].detections.clear();
    records[1].areaNumbers.clear();
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, records));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0, LogRecordsModel::TimestampColumn)).toULongLong(), 1000ULL);
    QCOMPARE(model.data(model.index(0, LogRecordsModel::InputColumn)).toInt(), 3);
    QCOMPARE(model.data(model.index(0, LogRecordsModel::DetectionColumn)).toInt(), 5);
    QCOMPARE(model.data(model.index(0, LogRecordsModel::ErrorCodeColumn)).toString(),
             QStringLiteral("1A"));
    QCOMPARE(model.data(model.index(0, LogRecordsModel::LogTimeColumn)).toString(),
             QStringLiteral("log 0"));
    QCOMPARE(model.data(model.index(1, LogRecordsModel::DetectionColumn)).toInt(), 0);
    QCOMPARE(
        model.data(model.index(1, LogRecordsModel::DetectionColumn), Qt::ToolTipRole).toString(),
        QStringLiteral("0"));
    QCOMPARE(model.data(model.index(1, LogRecordsModel::InputColumn)).toInt(), 0);
    QCOMPARE(model.data(model.index(1, LogRecordsModel::LogTimeColumn)).toString(),
             QStringLiteral("log 1"));
    QCOMPARE(model.data(model.index(0, LogRecordsModel::LogTimeColumn), Qt::SizeHintRole).toSize(),
             QSize(1000, 0));
    QCOMPARE(
        model.data(model.index(0, LogRecordsModel::DetectionColumn), Qt::TextAlignmentRole).toInt(),
        int(Qt::AlignCenter));

    // Reading the cells never moves the position of the reader the player replays with.
    QCOMPARE(reader.seek(1), 1);
    model.data(model.index(0, LogRecordsModel::TimestampColumn));
    ScanRecord scan;
    QCOMPARE(reader.readRecord(scan), 1);
}

void TestLogRecordsTable::leds_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QColor>>("colors");
    const QColor gray(Qt::gray);
    QTest::newRow("outputs 4 and 1 of four") << int(LogRecordsModel::DetectionColumn) << 9 << 4
                                             << QList<QColor>{Qt::red, gray, gray, Qt::yellow};
    QTest::newRow("output 2 of three") << int(LogRecordsModel::DetectionColumn) << 2 << 3
                                       << QList<QColor>{gray, QColor(255, 165, 0), gray};
    QTest::newRow("no detections")
        << int(LogRecordsModel::DetectionColumn) << -1 << 3 << QList<QColor>{gray, gray, gray};
    QTest::newRow("first auxiliary of two")
        << int(LogRecordsModel::AuxiliaryColumn) << 0x8000 << 2 << QList<QColor>{Qt::blue, gray};
}

void TestLogRecordsTable::leds()
{
    QFETCH(int, column);
    QFETCH(int, value);
    QFETCH(int, count);
    QFETCH(QList<QColor>, colors);
    LogRecord record = PlayerLog::record(0, 1000);
    if (value < 0) {
        record.detections.clear();
    } else if (column == LogRecordsModel::DetectionColumn) {
        record.detections = {value};
    } else {
        record.auxiliaries = {value};
    }
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, {record}, "QEB-20LX", "Warning;Fault"));
    LogRecordsDelegate delegate;
    if (column == LogRecordsModel::DetectionColumn) {
        delegate.setOutputCount(count);
    } else {
        delegate.setAuxiliaryCount(count);
    }
    LogRecordsTable table;
    table.setItemDelegate(&delegate);
    table.setModel(&model);
    table.resize(500, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QImage image = table.viewport()->grab().toImage();
    const QRect cell = table.visualRect(model.index(0, column));
    for (int i = 0; i < count; ++i) {
        const QPoint centre(cell.left() + 5 + i * 12, cell.top() + cell.height() / 2);
        QCOMPARE(image.pixelColor(centre), colors.at(i));
    }
    // Nothing is drawn beyond the last LED but the cell's background.
    QVERIFY(image.pixelColor(cell.left() + 5 + count * 12, cell.top() + cell.height() / 2) !=
            colors.last());
}

void TestLogRecordsTable::errorToolTip_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("tip");
    QTest::newRow("identity") << QStringLiteral("function(code) { return code; }")
                              << QStringLiteral("26");
    QTest::newRow("texts") << QStringLiteral("function(c) { return c === 26 ? 'Dirty' : '?'; }")
                           << QStringLiteral("Dirty");
    QTest::newRow("no script") << QString() << QString();
}

void TestLogRecordsTable::errorToolTip()
{
    QFETCH(QString, script);
    QFETCH(QString, tip);
    LogRecord record = PlayerLog::record(0, 1000);
    record.errorCode = QStringLiteral("1A");
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, {record}));
    QJsonObject settings;
    if (!script.isNull()) {
        settings.insert(QStringLiteral("error_code_text"), script);
    }
    model.setErrorCodeModel(settings);
    QCOMPARE(
        model.data(model.index(0, LogRecordsModel::ErrorCodeColumn), Qt::ToolTipRole).toString(),
        tip);
}

void TestLogRecordsTable::sameMarksKeepTable()
{
    LogRecordsModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setMarks({3, 1});
    QCOMPARE(resets.count(), 1);
    model.setMarks({3, 1});
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.marks(), (QList<int>{3, 1}));
}

void TestLogRecordsTable::marksKeepTheOrderTheyWereSetIn_data()
{
    QTest::addColumn<QList<int>>("given");
    // Each press: a row, marked when positive, unmarked when negative (-1 - row).
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QList<int>>("marks");

    QTest::newRow("a repeated row is marked once")
        << QList<int>{7, 3, 7} << QList<int>() << 1 << QList<int>{7, 3};
    QTest::newRow("a row before the first record is none")
        << QList<int>{4, -2, 6} << QList<int>() << 1 << QList<int>{4, 6};
    QTest::newRow("marked again, a row goes last")
        << QList<int>{4, 1} << QList<int>{-1 - 4, 4} << 1 << QList<int>{1, 4};
    QTest::newRow("unmarked, a row leaves the order")
        << QList<int>{4, 1, 9} << QList<int>{-1 - 1} << 1 << QList<int>{4, 9};
    // Thousands of presses on one row: what the order keeps of them is given up on the way.
    QTest::newRow("pressed many times")
        << QList<int>{4, 1, 9} << QList<int>{-1 - 1, 1, -1 - 4, 4} << 5000 << QList<int>{9, 1, 4};
    QTest::newRow("a row far past the others")
        << QList<int>{2} << QList<int>{1000000, 5} << 1 << QList<int>{2, 1000000, 5};
}

void TestLogRecordsTable::marksKeepTheOrderTheyWereSetIn()
{
    QFETCH(QList<int>, given);
    QFETCH(QList<int>, presses);
    QFETCH(int, repeat);
    QFETCH(QList<int>, marks);

    LogRecordsModel model;
    model.setMarks(given);
    for (int turn = 0; turn < repeat; ++turn) {
        for (int press : presses) {
            model.setMarked(press >= 0 ? press : -1 - press, press >= 0);
        }
    }
    QCOMPARE(model.marks(), marks);
    QCOMPARE(model.markCount(), marks.size());
    for (int row = 0; row < 12; ++row) {
        QCOMPARE(model.isMarked(row), marks.contains(row));
    }
}

void TestLogRecordsTable::followsTheReader()
{
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, {PlayerLog::record(0, 1000), PlayerLog::record(1, 1025)}));
    model.setMarks({1});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Closing the log empties the table and the marks.
    reader.close();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.marks().isEmpty());

    // A new log: the model's own reader follows it to its records.
    QVERIFY(load(reader, model, {PlayerLog::record(7, 2000)}));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, LogRecordsModel::TimestampColumn)).toULongLong(), 2000ULL);
}

// Titles measured in English must be measured again when the catalogue changes them.
void TestLogRecordsTable::headersFitAfterLanguageChange()
{
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, {PlayerLog::record(0, 1000)}, "QEB-20LX"));
    LogRecordsTable table;
    table.setModel(&model);
    table.resize(500, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QHeaderView* header = table.horizontalHeader();
    // The first title wider than its column, or nothing when every title fits.
    auto cutTitle = [&]() -> QString {
        for (int column = 0; column + 1 < model.columnCount(); ++column) {
            const QString title = model.headerData(column, Qt::Horizontal).toString();
            if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title)) {
                return title;
            }
        }
        return QString();
    };
    QCOMPARE(cutTitle(), QString());
    QVERIFY(withJapanese([&] { QTRY_COMPARE(cutTitle(), QString()); }));
    QTRY_COMPARE(cutTitle(), QString());
}

void TestLogRecordsTable::narrowestShowsEveryColumn_data()
{
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QString>("logTime");
    QTest::newRow("log time") << QByteArray("QEB-20LX")
                              << QStringLiteral("2026-12-14 00:49:45.050");
    QTest::newRow("longer title than time") << QByteArray("KIV-64PT-13") << QStringLiteral("12");
}

// The log time column asked for 1000 pixels, so a dock of the player's size scrolled the table
// sideways and cut the column's title to "Lo": at its narrowest the table shows every column.
void TestLogRecordsTable::narrowestShowsEveryColumn()
{
    QFETCH(QByteArray, product);
    QFETCH(QString, logTime);
    QVector<LogRecord> records = {PlayerLog::record(0, 1000, 5), PlayerLog::record(1, 1025)};
    records[0].logTime = logTime;
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, records, product));
    LogRecordsTable table;
    table.setModel(&model);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.resize(table.minimumSizeHint());
    const QHeaderView* header = table.horizontalHeader();
    QTRY_COMPARE(header->length(), header->viewport()->width());
    const int last = LogRecordsModel::LogTimeColumn;
    const QFontMetrics metrics = table.fontMetrics();
    const QString title = model.headerData(last, Qt::Horizontal).toString();
    QVERIFY2(header->sectionSize(last) >= header->fontMetrics().horizontalAdvance(title),
             qPrintable(title));
    QVERIFY(header->sectionSize(last) > metrics.horizontalAdvance(logTime));
    QVERIFY(table.horizontalScrollBar()->maximum() == 0);
}

// The mark drawn before a marked record's time took the room of its last digits.
void TestLogRecordsTable::markedTimeIsWhole()
{
    QVector<LogRecord> records = {PlayerLog::record(0, 4000000000u, 5),
                                  PlayerLog::record(1, 4000000025u)};
    KivLogHandler reader;
    LogRecordsModel model;
    QVERIFY(load(reader, model, records));
    LogRecordsTable table;
    LogRecordsDelegate delegate;
    table.setItemDelegate(&delegate);
    table.setModel(&model);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    model.setMarked(0, true);
    const QModelIndex marked = model.index(0, LogRecordsModel::TimestampColumn);
    QVERIFY(marked.data(Qt::DecorationRole).isValid());
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.decorationSize = table.iconSize().isValid()
                                ? table.iconSize()
                                : QSize(table.style()->pixelMetric(QStyle::PM_SmallIconSize),
                                        table.style()->pixelMetric(QStyle::PM_SmallIconSize));
    const int needs = table.fontMetrics().horizontalAdvance(marked.data().toString()) +
                      option.decorationSize.width();
    QTRY_VERIFY2(table.columnWidth(LogRecordsModel::TimestampColumn) > needs,
                 qPrintable(QStringLiteral("%1 px for %2 px")
                                .arg(table.columnWidth(LogRecordsModel::TimestampColumn))
                                .arg(needs)));
}

QTEST_MAIN(TestLogRecordsTable)
#include "tst_logrecordstable.moc"
