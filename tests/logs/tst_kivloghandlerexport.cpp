// The CSV and Excel forms of a scan log: what the files hold, read back independently, and
// what happens to the previous file when saving fails.
#include <QDir>
#include <QtTest>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "sensor/kivinformation.h"
#include "support/filesizelimit.h"
#include "workbookmanifest.h"
#include "xlsstreamreader.h"

namespace {

LogRecord record(int steps, quint64 timestamp, const QVector<int>& units = {1}, int base = 1000)
{
    LogRecord r;
    for (int s = 0; s < steps; ++s) {
        r.distances.append(QVector<int>{base + s});
        r.levels.append(QVector<int>{base / 10 + s});
    }
    r.timestamp = timestamp;
    r.areaNumbers = units;
    r.detections = units;
    r.auxiliaries = units;
    r.sensorStatus = units;
    return r;
}

// The saved workbook, read back by the test's reader; every cell checked against xlrd later.
class Workbook
{
public:
    bool read(const QString& fileName)
    {
        if (!m_reader.read(XlsStreamReader::streamOf(fileName))) {
            return false;
        }
        m_sheets.clear();
        for (int i = 0; i < m_reader.sheetCount(); ++i) {
            m_sheets.push_back(m_reader.sheet(i));
        }
        return true;
    }
    QList<QByteArray> names() const
    {
        QList<QByteArray> names;
        for (int i = 0; i < m_reader.sheetCount(); ++i) {
            names << m_reader.sheetName(i);
        }
        return names;
    }
    const XlsSheet& sheet(int i) const { return m_sheets.at(size_t(i)); }
    // A cell's value as a variant: a number (double), a text, or nothing.
    QVariant value(int sheet, int row, int column) const
    {
        const XlsCell* cell = m_sheets.at(size_t(sheet)).cellAt(row, column);
        if (!cell) {
            return QVariant();
        }
        switch (cell->type()) {
            case XlsCell::Integer:
                return double(cell->integer());
            case XlsCell::Double:
                return cell->number();
            case XlsCell::String:
                return QString::fromLatin1(cell->string());
            case XlsCell::WideString:
                return cell->wideString();
            default:
                return QVariant();
        }
    }
    XlsCell::Type type(int sheet, int row, int column) const
    {
        const XlsCell* cell = m_sheets.at(size_t(sheet)).cellAt(row, column);
        return cell ? cell->type() : XlsCell::Undefined;
    }
    bool keep(const QString& name, const QString& fileName,
              const QVector<LabelledValue>& labelled = {}) const
    {
        ManifestSheets sheets;
        for (int i = 0; i < m_reader.sheetCount(); ++i) {
            sheets.append({m_reader.sheetName(i), &m_sheets.at(size_t(i))});
        }
        return keepWorkbookForReaders(QStringLiteral(SKARNEL_XLS_CHECK_DIR), name, fileName, sheets,
                                      labelled);
    }

private:
    XlsStreamReader m_reader;
    std::vector<XlsSheet> m_sheets;
};

/// The unit values of one record: area numbers, detections, auxiliaries and status words, one
/// entry per unit (the sensor, then its device or its slaves).
struct Shape
{
    QVector<int> areas;
    QVector<int> detections;
    QVector<int> auxiliaries;
    QVector<int> status;
};
using Shapes = QVector<Shape>;

/// The label of entry k of a unit vector, as a reader of the workbook finds it.
QString unitName(const QString& name, int k, int size)
{
    if (k == 0) {
        return name;
    }
    const QString lower = name == QLatin1String("Auxiliary") ? QStringLiteral("auxiliary") : name;
    if (k >= 2) {
        return QStringLiteral("%1 (Slave %2)").arg(lower).arg(k - 1);
    }
    return lower + (size == 2 ? QStringLiteral(" (Device)") : QStringLiteral(" (Master)"));
}

}  // namespace

Q_DECLARE_METATYPE(Shape)

class TestKivLogHandlerExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void workbookSheetsAndColumns();
    void unitRows_data();
    void unitRows();
    void recordsOfDifferingShapes_data();
    void recordsOfDifferingShapes();
    void infoSheet();
    void textsBeyondLatin1AndTooLong();
    void mapPastTheLastColumn();
    void workbookRecordLimit();
    void csvHeader_data();
    void csvHeader();
    void csvRecords();
    void csvCannotBeCreated();
    void failedSaveKeepsThePreviousFile_data();
    void failedSaveKeepsThePreviousFile();
    void targetThatCannotBeReplaced();
    void savingReplacesThePreviousFile();

private:
    LogFixture m_files;
};

void TestKivLogHandlerExport::initTestCase()
{
    QVERIFY(m_files.isValid());
    QDir(QStringLiteral(SKARNEL_XLS_CHECK_DIR)).removeRecursively();
}

void TestKivLogHandlerExport::workbookSheetsAndColumns()
{
    const QString file = m_files.path(QStringLiteral("three.xls"));
    KivLogHandler log;
    QVERIFY(log.create(file));
    // Nothing is written before the log is closed.
    QVERIFY(!QFile::exists(file));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(log.writeRecord(record(4, 1000 + i, {1}, 1000 * (i + 1))) >= 0);
    }
    QCOMPARE(log.recordsWritten(), 3);
    QVERIFY(log.close());
    QCOMPARE(log.lastError(), QString());

    Workbook book;
    QVERIFY(book.read(file));
    QCOMPARE(book.names(), (QList<QByteArray>{"Info", "Echo Distance1", "Echo Intensity1"}));
    for (int sheet : {1, 2}) {
        const QString heading =
            sheet == 1 ? QStringLiteral("Distance %1") : QStringLiteral("Intensity %1");
        QCOMPARE(book.value(sheet, 0, 0), QVariant(QStringLiteral("Step N")));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(book.value(sheet, 0, i + 1), QVariant(heading.arg(i)));
        }
        for (int s = 0; s < 4; ++s) {
            // Steps count from the handler's start step, 0 for a handler that only writes.
            QCOMPARE(book.value(sheet, s + 1, 0), QVariant(double(s)));
            QCOMPARE(book.type(sheet, s + 1, 0), XlsCell::Double);
            for (int i = 0; i < 3; ++i) {
                const int base = 1000 * (i + 1);
                QCOMPARE(book.value(sheet, s + 1, i + 1),
                         QVariant(double((sheet == 1 ? base : base / 10) + s)));
            }
        }
    }
    QVERIFY(book.keep(QStringLiteral("three_records"), file));
}

void TestKivLogHandlerExport::unitRows_data()
{
    QTest::addColumn<QVector<int>>("areas");
    QTest::addColumn<QVector<int>>("auxiliaries");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVariantList>("values");

    QTest::newRow("master and a slave")
        << QVector<int>{3, 4, 5} << QVector<int>{7, 8, 9}
        << QStringList{"Area",
                       "Detection",
                       "Auxiliary",
                       "Status",
                       "Timestamp",
                       "Area (Master)",
                       "Area (Slave 1)",
                       "Detection (Master)",
                       "Detection (Slave 1)",
                       "auxiliary (Master)",
                       "auxiliary (Slave 1)",
                       "Status (Master)",
                       "Status (Slave 1)"}
        << QVariantList{3, 13, 7, 23, 5000.0, 4, 5, 14, 15, 8, 9, 24, 25};
    QTest::newRow("device") << QVector<int>{3, 4} << QVector<int>{7, 8}
                            << QStringList{"Area",
                                           "Detection",
                                           "Auxiliary",
                                           "Status",
                                           "Timestamp",
                                           "Area (Device)",
                                           "Detection (Device)",
                                           "auxiliary (Device)",
                                           "Status (Device)"}
                            << QVariantList{3, 13, 7, 23, 5000.0, 4, 14, 8, 24};
    QTest::newRow("no auxiliary outputs: the time stamp moves up")
        << QVector<int>{3} << QVector<int>{}
        << QStringList{"Area", "Detection", "Status", "Timestamp"}
        << QVariantList{3, 13, 23, 5000.0};
}

void TestKivLogHandlerExport::unitRows()
{
    QFETCH(QVector<int>, areas);
    QFETCH(QVector<int>, auxiliaries);
    QFETCH(QStringList, labels);
    QFETCH(QVariantList, values);
    LogRecord r = record(2, 5000);
    r.areaNumbers = areas;
    r.detections.clear();
    r.sensorStatus.clear();
    for (int a : areas) {
        r.detections << a + 10;
        r.sensorStatus << a + 20;
    }
    r.auxiliaries = auxiliaries;
    const QString file = m_files.path(QStringLiteral("units.xls"));
    KivLogHandler log;
    QVERIFY(log.create(file));
    QVERIFY(log.writeRecord(r) >= 0);
    QVERIFY(log.close());

    Workbook book;
    QVERIFY(book.read(file));
    for (int sheet : {1, 2}) {
        // Two steps, then the unit rows.
        QCOMPARE(int(book.sheet(sheet).rowCount()), 3 + labels.size());
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(book.value(sheet, 3 + i, 0), QVariant(labels.at(i)));
            QCOMPARE(book.value(sheet, 3 + i, 1), QVariant(values.at(i).toDouble()));
            QCOMPARE(book.type(sheet, 3 + i, 1), labels.at(i) == QLatin1String("Timestamp")
                                                     ? XlsCell::Double
                                                     : XlsCell::Integer);
        }
    }
    QVERIFY(
        book.keep(QStringLiteral("units_%1").arg(areas.size() * 10 + auxiliaries.size()), file));
}

void TestKivLogHandlerExport::recordsOfDifferingShapes_data()
{
    QTest::addColumn<Shapes>("shapes");
    const Shape withArea{{3}, {13}, {7}, {23}};
    const Shape withoutArea{{}, {14}, {}, {24}};
    const Shape pair{{3, 4}, {13, 14}, {7, 8}, {23, 24}};
    const Shape group{{3, 4, 5}, {13, 14, 15}, {}, {23, 24, 25}};
    // Each record wrote its labels from the top: after a record with an area number, the next
    // one's detection stood under "Area" and two rows read "Timestamp".
    QTest::newRow("area number, then none") << Shapes{withArea, withoutArea, withArea};
    QTest::newRow("no area number, then one") << Shapes{withoutArea, withArea};
    QTest::newRow("a pair, then one unit") << Shapes{pair, withoutArea, pair};
    QTest::newRow("master and slaves, then a pair") << Shapes{group, pair, withArea};
}

void TestKivLogHandlerExport::recordsOfDifferingShapes()
{
    QFETCH(Shapes, shapes);
    const QString file = m_files.path(QStringLiteral("shapes.xls"));
    KivLogHandler log;
    QVERIFY(log.create(file));
    for (int i = 0; i < shapes.size(); ++i) {
        LogRecord r = record(2, 5000 + quint64(i));
        r.areaNumbers = shapes.at(i).areas;
        r.detections = shapes.at(i).detections;
        r.auxiliaries = shapes.at(i).auxiliaries;
        r.sensorStatus = shapes.at(i).status;
        QVERIFY(log.writeRecord(r) >= 0);
    }
    QVERIFY(log.close());

    // What the test expects under each label, for every record's column.
    QVector<LabelledValue> expected;
    for (int i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes.at(i);
        const std::pair<QString, const QVector<int>*> vectors[] = {
            {QStringLiteral("Area"), &shape.areas},
            {QStringLiteral("Detection"), &shape.detections},
            {QStringLiteral("Auxiliary"), &shape.auxiliaries},
            {QStringLiteral("Status"), &shape.status}};
        for (int sheet : {1, 2}) {
            expected.append({sheet, i + 1, QStringLiteral("Timestamp"), 5000.0 + i});
            for (const auto& entry : vectors) {
                for (int k = 0; k < entry.second->size(); ++k) {
                    expected.append({sheet, i + 1, unitName(entry.first, k, entry.second->size()),
                                     double(entry.second->at(k))});
                }
            }
        }
    }

    Workbook book;
    QVERIFY(book.read(file));
    for (const LabelledValue& entry : qAsConst(expected)) {
        const XlsSheet& sheet = book.sheet(entry.sheet);
        QVector<int> rows;
        for (int row = 0; row < int(sheet.rowCount()); ++row) {
            if (book.value(entry.sheet, row, 0) == QVariant(entry.label)) {
                rows.append(row);
            }
        }
        QCOMPARE(rows.size(), 1);
        QCOMPARE(book.value(entry.sheet, rows.first(), entry.column), QVariant(entry.value));
    }
    // A label with no value of a record leaves that record's cell empty.
    int filled = 0;
    for (int row = 3; row < int(book.sheet(1).rowCount()); ++row) {
        for (int column = 1; column <= shapes.size(); ++column) {
            filled += book.type(1, row, column) != XlsCell::Undefined ? 1 : 0;
        }
    }
    QCOMPARE(filled * 2, expected.size());
    QVERIFY(book.keep(
        QStringLiteral("shapes_%1").arg(QTest::currentDataTag()).replace(' ', '_').remove(','),
        file, expected));
}

void TestKivLogHandlerExport::infoSheet()
{
    const QString file = m_files.path(QStringLiteral("info.xls"));
    KivLogHandler log;
    KivInformation information;
    LogFixture::loadSensor(information, 0x438, "WARN;FAULT");
    QVERIFY(log.create(file));
    QVERIFY(log.writeSensorInfo(&information) > 0);
    QVERIFY(log.writeCaptureMode(6) > 0);
    QCOMPARE(log.writeAreaRecord(QStringLiteral("Area=1\nRegion=2")), 0);
    QVERIFY(log.writeSettingRecord(QStringLiteral("key=1\nother=2")) > 0);
    QCOMPARE(log.writeAreaInputMapRecord(QStringLiteral("Map=00|01|05")), 0);
    QVERIFY(log.writeEntry(QStringLiteral("[note]"), QStringLiteral("done")) > 0);
    QVERIFY(log.close());

    Workbook book;
    QVERIFY(book.read(file));
    // The application's name and version and the areas are not kept in workbooks.
    const QVariantList expected[] = {{"[model]", "QEB-20LX"},
                                     {"[serialNumber]", "H1234567"},
                                     {"[startStep]", 0},
                                     {"[endStep]", 1080},
                                     {"[frontStep]", 540},
                                     {"[minDistance]", 23},
                                     {"[maxDistance]", 60000},
                                     {"[totalSteps]", 1440},
                                     {"[motorSpeed]", 2400},
                                     {"[scanMsec]", 25},
                                     {"[auxiliaryOutputs]", "WARN;FAULT"},
                                     {"[captureMode]", "ME_Capture_mode"},
                                     {"[settingRecord]", "key=1\nother=2"},
                                     {"[areaInputMapRecord]", "0 -> 0", "1 -> 1", "2 -> 5"},
                                     {"[note]", "done"}};
    QCOMPARE(int(book.sheet(0).rowCount()), int(std::size(expected)));
    for (int row = 0; row < int(std::size(expected)); ++row) {
        const QVariantList& cells = expected[row];
        for (int c = 0; c < cells.size(); ++c) {
            const QVariant want = cells.at(c).userType() == QMetaType::Int
                                      ? QVariant(cells.at(c).toDouble())
                                      : QVariant(cells.at(c).toString());
            QCOMPARE(book.value(0, row, c), want);
        }
    }
    // Steps are integers, distances (long values) doubles.
    QCOMPARE(book.type(0, 3, 1), XlsCell::Integer);
    QCOMPARE(book.type(0, 5, 1), XlsCell::Double);
    QCOMPARE(book.type(0, 6, 1), XlsCell::Double);
    QVERIFY(book.keep(QStringLiteral("info"), file));
}

void TestKivLogHandlerExport::textsBeyondLatin1AndTooLong()
{
    const QString file = m_files.path(QStringLiteral("texts.xls"));
    const QString japanese = QStringLiteral("エリア1=検出領域\n距離=1500");
    const QString latin1 = QStringLiteral("Zone \u00e9t\u00e9");
    const QString huge = QString(40000, QLatin1Char('x'));
    KivLogHandler log;
    QVERIFY(log.create(file));
    QVERIFY(log.writeSettingRecord(japanese) > 0);
    QVERIFY(log.writeEntry(QStringLiteral("[latin1]"), latin1) > 0);
    // Such a text would be refused by the format's strings and cost the whole file.
    QTest::ignoreMessage(QtWarningMsg, "Workbook cell text of 40000 characters cut at 32767");
    QVERIFY(log.writeEntry(QStringLiteral("[huge]"), huge) > 0);
    QVERIFY(log.close());

    Workbook book;
    QVERIFY(book.read(file));
    QCOMPARE(book.type(0, 0, 1), XlsCell::WideString);
    QCOMPARE(book.value(0, 0, 1), QVariant(japanese));
    QCOMPARE(book.type(0, 1, 1), XlsCell::String);
    QCOMPARE(book.value(0, 1, 1), QVariant(latin1));
    QCOMPARE(book.value(0, 2, 1), QVariant(huge.left(32767)));
    QVERIFY(book.keep(QStringLiteral("texts"), file));
}

void TestKivLogHandlerExport::mapPastTheLastColumn()
{
    const QString file = m_files.path(QStringLiteral("map.xls"));
    QStringList pieces;
    for (int j = 0; j < 260; ++j) {
        pieces << QString::number(j % 16);
    }
    KivLogHandler log;
    QVERIFY(log.create(file));
    // A sheet has 256 columns: the inputs beyond them are left out, and said so.
    for (int column = 256; column <= 260; ++column) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Workbook cell 0 %1 of sheet \"Info\" lies "
                                                       "past the sheet's limits: left out")
                                            .arg(column)));
    }
    QCOMPARE(log.writeAreaInputMapRecord(QStringLiteral("Map=") + pieces.join(QLatin1Char('|'))),
             0);
    QVERIFY(log.close());
    Workbook book;
    QVERIFY(book.read(file));
    QCOMPARE(book.sheet(0).columnCount(), 256u);
    QCOMPARE(book.value(0, 0, 255), QVariant(QStringLiteral("254 -> 14")));
    QVERIFY(book.keep(QStringLiteral("map_of_256_columns"), file));
}

void TestKivLogHandlerExport::workbookRecordLimit()
{
    const QString file = m_files.path(QStringLiteral("limit.xls"));
    KivLogHandler log;
    QVERIFY(log.create(file));
    for (int i = 0; i < 201; ++i) {
        QVERIFY2(log.writeRecord(record(3, quint64(i))) >= 0, qPrintable(QString::number(i)));
    }
    const QString error = log.lastError();
    QCOMPARE(log.writeRecord(record(3, 999)), -1);
    QCOMPARE(log.writeRecord(record(3, 999)), -1);
    QCOMPARE(log.lastError(), error);
    QCOMPARE(log.recordsWritten(), 201);
    QVERIFY(log.close());

    Workbook book;
    QVERIFY(book.read(file));
    QCOMPARE(int(book.sheet(1).columnCount()), 202);
    QCOMPARE(book.value(1, 0, 201), QVariant(QStringLiteral("Distance 200")));
    // Three steps, then Area, Detection, Auxiliary, Status and the time stamp.
    QCOMPARE(book.value(1, 8, 0), QVariant(QStringLiteral("Timestamp")));
    QCOMPARE(book.value(1, 8, 201), QVariant(200.0));
    QVERIFY(book.keep(QStringLiteral("limit_of_201_records"), file));
}

void TestKivLogHandlerExport::csvHeader_data()
{
    QTest::addColumn<QByteArray>("auxiliaryOutputs");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("without auxiliary outputs")
        << QByteArray() << QByteArray("Timestamp,Distance,Intensity,Area,Detection,\n");
    QTest::newRow("with auxiliary outputs")
        << QByteArray("WARN;FAULT")
        << QByteArray("Timestamp,Distance,Intensity,Area,Detection,Auxiliary,\n");
}

void TestKivLogHandlerExport::csvHeader()
{
    QFETCH(QByteArray, auxiliaryOutputs);
    QFETCH(QByteArray, header);
    // The header follows the auxiliary outputs the handler knows when the log is created.
    KivLogHandler log;
    if (!auxiliaryOutputs.isEmpty()) {
        KivInformation information;
        LogFixture::loadSensor(information, 2, auxiliaryOutputs);
        QVERIFY(log.create(m_files.path(QStringLiteral("before.ubh"))));
        QVERIFY(log.writeSensorInfo(&information) > 0);
        QVERIFY(log.close());
    }
    const QString file = m_files.path(QStringLiteral("header.csv"));
    QVERIFY(log.create(file));
    QVERIFY(log.close());
    QCOMPARE(LogFixture::read(file), header);
}

void TestKivLogHandlerExport::csvRecords()
{
    const QString file = m_files.path(QStringLiteral("records.CSV"));
    KivLogHandler log;
    QVERIFY(log.create(file));
    KivInformation information;
    LogFixture::loadSensor(information, 2);
    // Header entries, areas, settings and the map are not part of a CSV log.
    QCOMPARE(log.writeSensorInfo(&information), 0);
    QCOMPARE(log.writeCaptureMode(6), 0);
    QCOMPARE(log.writeAreaRecord(QStringLiteral("Area=1")), 0);
    QCOMPARE(log.writeSettingRecord(QStringLiteral("key=1")), 0);
    QCOMPARE(log.writeAreaInputMapRecord(QStringLiteral("Map=00|01")), 0);

    LogRecord r;
    r.distances = {{1200}, {}, {1187, 1500}};
    r.levels = {{800}, {}, {812}};
    r.timestamp = 123456;
    r.areaNumbers = {1, 2};
    r.detections = {3, 4};
    r.auxiliaries = {5, 6};
    r.sensorStatus = {7, 8};
    QVERIFY(log.writeRecord(r) > 0);
    ScanRecord scan;
    scan.distances = {10, 20};
    scan.levels = {1, 2};
    scan.timestamp = 7;
    scan.areaNumbers = {9};
    QVERIFY(log.writeScan(scan) > 0);
    QCOMPARE(log.recordsWritten(), 2);
    QVERIFY(log.close());
    // Only the first echo; the columns do not line up with the header, as in older files.
    QCOMPARE(LogFixture::read(file), QByteArray("Timestamp,Distance,Intensity,Area,Detection,\n"
                                                "123456,1200,800,0,0,1187,812,1,2,3,4,5,6,\n"
                                                "7,10,1,20,2,9,\n"));
}

void TestKivLogHandlerExport::csvCannotBeCreated()
{
    QVERIFY(!m_files.write(QStringLiteral("afile"), "x").isEmpty());
    KivLogHandler log;
    QVERIFY(!log.create(m_files.path(QStringLiteral("afile/log.csv"))));
    QCOMPARE(log.lastError(), QStringLiteral("File could not be created."));
    QCOMPARE(log.writeRecord(record(2, 1)), -1);
    QVERIFY(!log.close());
}

void TestKivLogHandlerExport::failedSaveKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<QString>("error");
    QTest::newRow("a folder that is a file")
        << QStringLiteral("plain") << qint64(0)
        << QStringLiteral("Workbook could not be written into the folder ");
    QTest::newRow("a save cut short")
        << QStringLiteral("cut") << qint64(30000)
        << QStringLiteral("Workbook could not be written into the folder ");
}

void TestKivLogHandlerExport::failedSaveKeepsThePreviousFile()
{
    QFETCH(QString, folder);
    QFETCH(qint64, sizeLimit);
    QFETCH(QString, error);
    QDir dir(m_files.path(folder));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString target = dir.filePath(QStringLiteral("log.xls"));
    const QByteArray previous = "the previous workbook";
    QVERIFY(!m_files.write(folder + QStringLiteral("/log.xls"), previous).isEmpty());

    KivLogHandler log;
    QVERIFY(log.create(target));
    for (int i = 0; i < 50; ++i) {
        QVERIFY(log.writeRecord(record(200, quint64(i))) >= 0);
    }
    if (sizeLimit > 0) {
        FileSizeLimit limit(sizeLimit);
        QVERIFY(!log.close());
    } else {
        // The folder turns into a file while the log is written.
        QVERIFY(dir.removeRecursively());
        QVERIFY(!m_files.write(folder, previous).isEmpty());
        QVERIFY(!log.close());
    }
    QVERIFY2(log.lastError().startsWith(error), qPrintable(log.lastError()));
    if (sizeLimit > 0) {
        QCOMPARE(LogFixture::read(target), previous);
        // Nothing is left beside it, and the log may be closed again once saving can work.
        QCOMPARE(dir.entryList(QDir::Files), QStringList{QStringLiteral("log.xls")});
        QVERIFY(log.close());
        Workbook book;
        QVERIFY(book.read(target));
        QCOMPARE(int(book.sheet(1).columnCount()), 51);
    } else {
        QCOMPARE(LogFixture::read(m_files.path(folder)), previous);
    }
}

void TestKivLogHandlerExport::targetThatCannotBeReplaced()
{
    // A folder in the target's place (with something in it) cannot be replaced by a file.
    const QString target = m_files.path(QStringLiteral("taken.xls"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
    KivLogHandler log;
    QVERIFY(log.create(target));
    QVERIFY(log.writeRecord(record(3, 1)) >= 0);
    QVERIFY(!log.close());
    QVERIFY2(log.lastError().startsWith(QStringLiteral("Workbook was saved as ")),
             qPrintable(log.lastError()));
    QVERIFY(QFileInfo(target).isDir());
    // The whole workbook is kept beside it, where the message says.
    const QStringList kept = QDir(m_files.path(QString())).entryList({QStringLiteral("*.tmp")});
    QCOMPARE(kept.size(), 1);
    QVERIFY(log.lastError().contains(kept.first()));
    // Another close would only make another copy.
    QVERIFY(!log.close());
    QCOMPARE(log.writeRecord(record(3, 2)), -1);
    Workbook book;
    QVERIFY(book.read(m_files.path(kept.first())));
    QCOMPARE(book.value(1, 0, 1), QVariant(QStringLiteral("Distance 0")));
    QVERIFY(QFile::remove(m_files.path(kept.first())));
}

void TestKivLogHandlerExport::savingReplacesThePreviousFile()
{
    const QString target = m_files.path(QStringLiteral("replace.xls"));
    QVERIFY(!m_files.write(QStringLiteral("replace.xls"), "old").isEmpty());
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    KivLogHandler log;
    QVERIFY(log.create(target));
    QVERIFY(log.writeRecord(record(3, 1)) >= 0);
    QVERIFY(log.close());
    QCOMPARE(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup);
    Workbook book;
    QVERIFY(book.read(target));
    QCOMPARE(book.value(1, 1, 1), QVariant(1000.0));
    QCOMPARE(QDir(m_files.path(QString())).entryList({QStringLiteral("*.tmp")}), QStringList());
    // Closed means closed.
    QVERIFY(!log.close());
    QCOMPARE(log.writeRecord(record(3, 2)), -1);
}

QTEST_GUILESS_MAIN(TestKivLogHandlerExport)
#include "tst_kivloghandlerexport.moc"
