#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "cfbimage.h"
#include "logs/xlsdocument.h"
#include "logs/yexcelcellblock.h"
#include "logs/yexcelrowblock.h"
#include "support/filesizelimit.h"
#include "workbookmanifest.h"
#include "xlsstreamreader.h"

namespace {

using RowBlock = YExcel::Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;
using Raw = XlsStreamReader::RawRecord;

constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kLabelSst = 0x00FD;

struct NumberCase
{
    const char* name;
    QVariant value;
    quint16 code;
    quint32 rk;
};

const NumberCase kNumberCases[] = {
    {"3.0", 3.0, kRk, 0x40080000u},
    {"1.5 in hundredths", 1.5, kRk, 0x4062C001u},
    {"1.23 in hundredths", 1.23, kRk, 0x405EC001u},
    {"-2.5", -2.5, kRk, 0xC06F4001u},
    {"0.0", 0.0, kRk, 0x00000000u},
    {"5242.87 has 18 bits", 5242.87, kRk, 0x411FFFFDu},
    {"integer 7", 7, kRk, 0x1Eu},
    {"integer -1", -1, kRk, 0xFFFFFFFEu},
    {"integer 2^29 - 1", (1 << 29) - 1, kRk, 0x7FFFFFFEu},
    {"integer -2^29", -(1 << 29), kRk, 0x80000002u},
    // Without an exact RK form: a full double.
    {"1.234 has three decimals", 1.234, kNumber, 0},
    {"300000.5 overflows x 10000", 300000.5, kNumber, 0},
    {"5242.89 needs 19 bits", 5242.89, kNumber, 0},
    {"214748.36 needs 25 bits", 214748.36, kNumber, 0},
    {"a time stamp in ms", 1718000000123.0, kNumber, 0},
    {"0.1 + 0.2", 0.1 + 0.2, kNumber, 0},
    {"integer 2^29", 1 << 29, kNumber, 0},
    {"integer -2^29 - 1", -(1 << 29) - 1, kNumber, 0},
    {"integer max", std::numeric_limits<qint32>::max(), kNumber, 0},
};

// Little-endian fields, to spell out expected record data.
class Bytes
{
public:
    Bytes& u16(quint16 value)
    {
        char b[2];
        qToLittleEndian(value, b);
        m_bytes.append(b, 2);
        return *this;
    }
    Bytes& u32(quint32 value)
    {
        char b[4];
        qToLittleEndian(value, b);
        m_bytes.append(b, 4);
        return *this;
    }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A cell as the tests write and compare it.
struct Value
{
    XlsCell::Type type = XlsCell::Undefined;
    double number = 0;
    QString text;
};

void setCell(XlsCell* cell, const QVariant& value)
{
    switch (value.userType()) {
        case QMetaType::Int:
            cell->setInteger(value.toInt());
            break;
        case QMetaType::Double:
            cell->setDouble(value.toDouble());
            break;
        case QMetaType::QByteArray:
            cell->setString(value.toByteArray());
            break;
        default:
            cell->setWideString(value.toString());
            break;
    }
}

// Two cells hold the same when both are the same number, whichever form carried it, or the
// same text of the same width.
bool sameValue(const XlsCell& a, const XlsCell& b)
{
    const auto numeric = [](const XlsCell& c) {
        return c.type() == XlsCell::Integer || c.type() == XlsCell::Double;
    };
    const auto number = [](const XlsCell& c) {
        return c.type() == XlsCell::Integer ? double(c.integer()) : c.number();
    };
    if (numeric(a) || numeric(b)) {
        return numeric(a) && numeric(b) && number(a) == number(b);
    }
    return a.type() == b.type() && a.string() == b.string() && a.wideString() == b.wideString();
}

QString describe(const XlsCell& c)
{
    switch (c.type()) {
        case XlsCell::Integer:
            return QStringLiteral("integer %1").arg(c.integer());
        case XlsCell::Double:
            return QStringLiteral("double %1").arg(c.number(), 0, 'g', 17);
        case XlsCell::String:
            return QStringLiteral("text \"%1\"").arg(QString::fromLatin1(c.string()));
        case XlsCell::WideString:
            return QStringLiteral("wide text \"%1\"").arg(c.wideString());
        default:
            return QStringLiteral("nothing");
    }
}

// The first cell where two sheets differ, or an empty text.
QString firstDifference(const XlsSheet& written, const XlsSheet& read)
{
    if (written.rowCount() != read.rowCount() || written.columnCount() != read.columnCount()) {
        return QStringLiteral("size %1 x %2 read as %3 x %4")
            .arg(written.rowCount())
            .arg(written.columnCount())
            .arg(read.rowCount())
            .arg(read.columnCount());
    }
    for (quint32 r = 0; r < written.rowCount(); ++r) {
        for (quint32 c = 0; c < written.columnCount(); ++c) {
            const XlsCell& a = *written.cellAt(int(r), int(c));
            const XlsCell& b = *read.cellAt(int(r), int(c));
            if (!sameValue(a, b)) {
                return QStringLiteral("(%1, %2): %3 read as %4")
                    .arg(r)
                    .arg(c)
                    .arg(describe(a), describe(b));
            }
        }
    }
    return QString();
}

// Records as (code, first column) or (code, size) in stream order.
using Records = QVector<QPair<quint16, int>>;

// The cell records of a built sheet as (code, first column) in stream order.
Records cellRecords(const YExcel::Worksheet& worksheet)
{
    Records result;
    for (const RowBlock& block : worksheet.cellTable.rowBlocks) {
        for (const CellBlock& cell : block.cellBlocks) {
            const int column = cell.selector == kMulRk      ? cell.mulRK.firstColumn
                               : cell.selector == kRk       ? cell.rk.column
                               : cell.selector == kNumber   ? cell.number.column
                               : cell.selector == kLabelSst ? cell.labelSST.column
                                                            : -1;
            result.append({quint16(cell.selector), column});
        }
    }
    return result;
}

const CellBlock& onlyCell(const XlsDocument& document)
{
    return document.worksheets().at(0).cellTable.rowBlocks.at(0).cellBlocks.at(0);
}

}  // namespace

class TestXlsStreamWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyWorkbook();
    void rowExample();
    void numberForms_data();
    void numberForms();
    void numberFormsReadBack();
    void runs_data();
    void runs();
    void sharedStrings();
    void blockWithoutCells();
    void offsetsOfSeveralSheets();
    void savingTwiceWritesTheSameBytes();
    void wideTextsAcrossContinueRecords();
    void beyondTheHeaderDifat();
    void randomRoundTrip_data();
    void randomRoundTrip();
    void failures_data();
    void failures();
    void cutShortByFileSizeLimit();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Saves, checks every offset in the stream, reads it back with our reader, compares every
    // cell, and leaves it for the independent readers.
    void saveAndCheck(XlsDocument& document, const QString& name);
    QByteArray m_stream;
    QTemporaryDir m_dir;
};

void TestXlsStreamWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir(QStringLiteral(SKARNEL_XLS_CHECK_DIR)).removeRecursively();
}

void TestXlsStreamWriter::saveAndCheck(XlsDocument& document, const QString& name)
{
    const QString fileName = path(name + QStringLiteral(".xls"));
    QVERIFY(document.saveAs(fileName));
    m_stream = XlsStreamReader::streamOf(fileName);
    QVERIFY(!m_stream.isEmpty());
    const QStringList problems = XlsStreamReader::offsetProblems(m_stream);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    XlsStreamReader reader;
    QVERIFY2(reader.read(m_stream), qPrintable(reader.error()));
    QCOMPARE(reader.sheetCount(), document.sheetCount());
    ManifestSheets sheets;
    for (int i = 0; i < document.sheetCount(); ++i) {
        QCOMPARE(reader.sheetName(i), document.sheetName(i));
        const QString difference = firstDifference(*document.worksheet(i), reader.sheet(i));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        sheets.append({document.sheetName(i), document.worksheet(i)});
    }
    QVERIFY(keepWorkbookForReaders(QStringLiteral(SKARNEL_XLS_CHECK_DIR), name, fileName, sheets));
}

void TestXlsStreamWriter::emptyWorkbook()
{
    XlsDocument document;
    document.newWorkbook(1);
    saveAndCheck(document, QStringLiteral("empty"));
    QCOMPARE(m_stream.size(), 836);

    const QVector<Raw> records = XlsStreamReader::split(m_stream);
    Records layout;
    for (const Raw& record : records) {
        layout.append({record.code, record.data.size() + 4});
    }
    Records expected{{0x0809, 20}, {0x003D, 22}};
    expected += Records(4, {0x0031, 30});
    expected += Records(21, {0x00E0, 24});
    expected += Records(6, {0x0293, 8});
    expected += {{0x0085, 18}, {0x00FC, 12}, {0x000A, 4}};
    expected += {{0x0809, 20}, {0x020B, 24}, {0x0200, 18}, {0x023E, 22}, {0x000A, 4}};
    QCOMPARE(layout, expected);

    const Raw& boundSheet = records.at(33);
    QCOMPARE(boundSheet.data,
             QByteArray(Bytes().u32(748)) + QByteArray("\x00\x00\x06\x00Sheet1", 10));
    QCOMPARE(records.at(36).offset, 748u);
    // INDEX: no rows, one position 0.
    QCOMPARE(records.at(37).data, QByteArray(Bytes().u32(0).u32(0).u32(0).u32(0).u32(0)));

    const CfbImage image = CfbImage::fromFile(path(QStringLiteral("empty.xls")));
    const CfbImage::Entry stream = image.directory().at(1);
    QCOMPARE(stream.name, QStringLiteral("Workbook"));
    QCOMPARE(stream.size, 836u);
    // Below 4096 bytes a stream lives in the mini stream: 14 mini sectors from mini sector 0.
    QCOMPARE(stream.start, 0);
    QCOMPARE(image.directory().at(0).size, 14u * 64);
}

void TestXlsStreamWriter::rowExample()
{
    XlsDocument document;
    document.newWorkbook(1);
    XlsSheet* sheet = document.worksheet(0);
    sheet->cell(0, 0)->setString("A");
    sheet->cell(0, 1)->setInteger(7);
    sheet->cell(0, 2)->setInteger(8);
    sheet->cell(0, 3)->setDouble(2.5);
    saveAndCheck(document, QStringLiteral("row_example"));

    const QVector<Raw> records = XlsStreamReader::split(m_stream);
    int dimensions = 0;
    while (records.at(dimensions).code != 0x0200) {
        ++dimensions;
    }
    QCOMPARE(records.at(dimensions).data, QByteArray(Bytes().u32(0).u32(1).u16(0).u16(4).u16(0)));
    const QVector<Raw> rows = records.mid(dimensions + 1, 5);
    QCOMPARE(rows.at(0).code, quint16(0x0208));
    QCOMPARE(rows.at(0).data,
             QByteArray(Bytes().u16(0).u16(0).u16(4).u16(0x00FF).u16(0).u16(0).u32(0)));
    QCOMPARE(rows.at(1).code, kLabelSst);
    QCOMPARE(rows.at(1).data, QByteArray(Bytes().u16(0).u16(0).u16(0).u32(0)));
    QCOMPARE(rows.at(2).code, kMulRk);
    QCOMPARE(rows.at(2).data,
             QByteArray(Bytes().u16(0).u16(1).u16(0).u32(0x1E).u16(0).u32(0x22).u16(2)));
    QCOMPARE(rows.at(3).code, kRk);
    QCOMPARE(rows.at(3).data, QByteArray(Bytes().u16(0).u16(3).u16(0).u32(0x406F4001)));
    QCOMPARE(rows.at(4).code, quint16(0x00D7));
    QCOMPARE(rows.at(4).data, QByteArray(Bytes().u32(70).u16(0)));
    // INDEX points at that DBCELL.
    QCOMPARE(records.at(dimensions - 1).data.mid(16), QByteArray(Bytes().u32(rows.at(4).offset)));

    const YExcel::Workbook::SharedStringTable& strings = document.globals().sharedStringTable;
    QCOMPARE(strings.totalCount, 1u);
    QCOMPARE(strings.uniqueCount, 1u);
    QCOMPARE(strings.strings.at(0).narrow(), QByteArray("A"));
}

void TestXlsStreamWriter::numberForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<quint16>("code");
    QTest::addColumn<quint32>("rk");
    for (const NumberCase& row : kNumberCases) {
        QTest::newRow(row.name) << row.value << row.code << row.rk;
    }
    QTest::newRow("infinity") << QVariant(qInf()) << kNumber << 0u;
}

void TestXlsStreamWriter::numberForms()
{
    QFETCH(QVariant, value);
    QFETCH(quint16, code);
    QFETCH(quint32, rk);
    XlsDocument document;
    document.newWorkbook(1);
    setCell(document.worksheet(0)->cell(0, 0), value);
    QVERIFY(document.buildRecords());
    const CellBlock& cell = onlyCell(document);
    QCOMPARE(quint16(cell.selector), code);
    if (code == kRk) {
        QCOMPARE(cell.rk.rkValue, rk);
    } else {
        QCOMPARE(cell.number.value, value.toDouble());
    }
}

void TestXlsStreamWriter::numberFormsReadBack()
{
    XlsDocument document;
    document.newWorkbook(1);
    int row = 0;
    for (const NumberCase& number : kNumberCases) {
        setCell(document.worksheet(0)->cell(row, 0), QByteArray(number.name));
        setCell(document.worksheet(0)->cell(row, 1), number.value);
        // The same value amid a run of its kind.
        setCell(document.worksheet(0)->cell(row, 2), number.value);
        setCell(document.worksheet(0)->cell(row, 3), number.value);
        ++row;
    }
    saveAndCheck(document, QStringLiteral("number_forms"));
}

void TestXlsStreamWriter::runs_data()
{
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<Records>("records");

    QTest::newRow("RK-eligible doubles") << QVariantList{1.5, 2.0, 3.25} << Records{{kMulRk, 0}};
    QTest::newRow("an ineligible double splits the run")
        << QVariantList{1.5, 1.234, 2.0} << Records{{kRk, 0}, {kNumber, 1}, {kRk, 2}};
    QTest::newRow("ineligible doubles, one NUMBER each")
        << QVariantList{1.234, 5.678, 300000.5}
        << Records{{kNumber, 0}, {kNumber, 1}, {kNumber, 2}};
    QTest::newRow("integers") << QVariantList{1, 2, 3, 4} << Records{{kMulRk, 0}};
    QTest::newRow("integers and doubles do not share a run")
        << QVariantList{7, 8, 2.5, 3.5} << Records{{kMulRk, 0}, {kMulRk, 2}};
    QTest::newRow("an integer beyond 30 bits")
        << QVariantList{1, 2, 1 << 29, 4} << Records{{kMulRk, 0}, {kNumber, 2}, {kRk, 3}};
    QTest::newRow("a text ends a run")
        << QVariantList{1, QByteArray("x"), 2, 3} << Records{{kRk, 0}, {kLabelSst, 1}, {kMulRk, 2}};
    QTest::newRow("a gap ends a run")
        << QVariantList{1.5, QByteArray(), 2.5} << Records{{kRk, 0}, {kRk, 2}};
}

void TestXlsStreamWriter::runs()
{
    QFETCH(QVariantList, row);
    QFETCH(Records, records);
    XlsDocument document;
    document.newWorkbook(1);
    for (int c = 0; c < row.size(); ++c) {
        setCell(document.worksheet(0)->cell(0, c), row.at(c));
    }
    QVERIFY(document.buildRecords());
    QCOMPARE(cellRecords(document.worksheets().at(0)), records);
}

void TestXlsStreamWriter::sharedStrings()
{
    XlsDocument document;
    document.newWorkbook(1);
    XlsSheet* sheet = document.worksheet(0);
    for (int r = 0; r < 10; ++r) {
        sheet->cell(r, 0)->setString("same");
    }
    // First appearance decides the order; an 8-bit and a 16-bit text of the same characters
    // are two strings; an emptied cell is no text at all.
    sheet->cell(0, 1)->setString("b");
    sheet->cell(1, 1)->setString("a");
    sheet->cell(2, 1)->setWideString(QStringLiteral("a"));
    sheet->cell(3, 1)->setString("b");
    sheet->cell(4, 1)->setString("gone");
    sheet->cell(4, 1)->setString(QByteArray());
    sheet->cell(5, 1)->setWideString(QStringLiteral("距離"));
    QVERIFY(document.buildRecords());

    const YExcel::Workbook::SharedStringTable& strings = document.globals().sharedStringTable;
    QCOMPARE(strings.totalCount, 15u);
    QCOMPARE(strings.uniqueCount, 5u);
    QCOMPARE(strings.strings.size(), size_t(5));
    QCOMPARE(strings.strings[0].narrow(), QByteArray("same"));
    QCOMPARE(strings.strings[1].narrow(), QByteArray("b"));
    QCOMPARE(strings.strings[2].narrow(), QByteArray("a"));
    QVERIFY(strings.strings[3].isWide());
    QCOMPARE(strings.strings[3].wide(), QStringLiteral("a"));
    QVERIFY(strings.strings[4].isWide());
    QCOMPARE(strings.strings[4].optionByte(), quint8(1));

    QVector<quint32> indexes;
    for (const RowBlock& block : document.worksheets().at(0).cellTable.rowBlocks) {
        for (const CellBlock& cell : block.cellBlocks) {
            QCOMPARE(cell.selector, int(kLabelSst));
            indexes.append(cell.labelSST.stringIndex);
        }
    }
    // Row by row: "same" in column 0, then column 1.
    QCOMPARE(indexes, (QVector<quint32>{0, 1, 0, 2, 0, 3, 0, 1, 0, 0, 4, 0, 0, 0, 0}));
    saveAndCheck(document, QStringLiteral("shared_strings"));
}

void TestXlsStreamWriter::blockWithoutCells()
{
    XlsDocument document;
    document.newWorkbook(1);
    document.worksheet(0)->cell(40, 2)->setInteger(5);
    saveAndCheck(document, QStringLiteral("block_without_cells"));

    const YExcel::Worksheet& worksheet = document.worksheets().at(0);
    QCOMPARE(worksheet.cellTable.rowBlocks.size(), size_t(2));
    const RowBlock& empty = worksheet.cellTable.rowBlocks[0];
    QVERIFY(empty.rows.empty());
    QVERIFY(empty.cellBlocks.empty());
    QCOMPARE(empty.dbCell.firstRowOffset, 0u);
    QVERIFY(empty.dbCell.rowOffsets.empty());
    QCOMPARE(worksheet.index.positions.size(), size_t(2));
    QCOMPARE(worksheet.index.firstRow, 40u);
    QCOMPARE(worksheet.index.lastRowPlusOne, 41u);
    QCOMPARE(worksheet.dimensions.firstRow, 40u);
    QCOMPARE(worksheet.dimensions.lastRowPlusOne, 41u);
    QCOMPARE(worksheet.dimensions.firstColumn, quint16(2));
    QCOMPARE(worksheet.dimensions.lastColumnPlusOne, quint16(3));
    // The lone DBCELL sits right after DIMENSIONS.
    const quint32 sheetStart = document.globals().boundSheets[0].position;
    QCOMPARE(worksheet.index.positions[0], sheetStart + 20 + 28 + 18);

    // Rows without a defined cell still count, and cells grown but never set are no cells.
    XlsDocument grown;
    grown.newWorkbook(1);
    grown.worksheet(0)->cell(70, 5);
    QVERIFY(grown.buildRecords());
    const YExcel::Worksheet& blank = grown.worksheets().at(0);
    QCOMPARE(blank.cellTable.rowBlocks.size(), size_t(3));
    QCOMPARE(blank.index.positions.size(), size_t(3));
    QCOMPARE(blank.index.firstRow, 0u);
    QCOMPARE(blank.dimensions.firstColumn, quint16(0));
    QCOMPARE(blank.dimensions.lastColumnPlusOne, quint16(6));
}

void TestXlsStreamWriter::offsetsOfSeveralSheets()
{
    XlsDocument document;
    document.newWorkbook(3);
    // Rows of varied widths over three blocks, so that every DBCELL row offset differs.
    for (int sheet = 0; sheet < 3; ++sheet) {
        for (int r = 0; r < 70; r += 1 + sheet) {
            for (int c = 0; c <= r % 7; ++c) {
                XlsCell* cell = document.worksheet(sheet)->cell(r, c + (r % 3));
                if ((r + c) % 4 == 0) {
                    cell->setString(QByteArray("t") + QByteArray::number(r));
                } else if ((r + c) % 4 == 1) {
                    cell->setDouble(1.234 * r);
                } else {
                    cell->setInteger(r * 10 + c);
                }
            }
        }
    }
    saveAndCheck(document, QStringLiteral("three_sheets"));

    const YExcel::Workbook& globals = document.globals();
    for (int i = 0; i < 3; ++i) {
        const quint32 start = globals.boundSheets[size_t(i)].position;
        const quint32 end =
            i < 2 ? globals.boundSheets[size_t(i) + 1].position : quint32(m_stream.size());
        const YExcel::Worksheet& worksheet = document.worksheets()[size_t(i)];
        QCOMPARE(worksheet.index.positions.size(), size_t(3));
        for (quint32 position : worksheet.index.positions) {
            QVERIFY(position > start && position < end);
        }
        QCOMPARE(worksheet.window2.optionFlags, quint16(i == 0 ? 0x06B6 : 0x04B6));
    }
}

void TestXlsStreamWriter::savingTwiceWritesTheSameBytes()
{
    XlsDocument document;
    document.newWorkbook(2);
    document.worksheet(0)->cell(3, 1)->setString("one");
    document.worksheet(1)->cell(35, 4)->setDouble(2.25);
    const QString first = path(QStringLiteral("twice1.xls"));
    const QString second = path(QStringLiteral("twice2.xls"));
    QVERIFY(document.saveAs(first));
    QVERIFY(document.saveAs(second));
    QFile a(first);
    QFile b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());

    // An edit after a save reaches the next save of the same file.
    document.worksheet(0)->cell(3, 1)->setString("two");
    QVERIFY(document.saveAs(first));
    XlsStreamReader reader;
    QVERIFY(reader.read(XlsStreamReader::streamOf(first)));
    QCOMPARE(reader.sheet(0).cellAt(3, 1)->string(), QByteArray("two"));
    QCOMPARE(reader.sheet(1).cellAt(35, 4)->number(), 2.25);
}

void TestXlsStreamWriter::wideTextsAcrossContinueRecords()
{
    XlsDocument document;
    document.newWorkbook(2);
    document.renameWorksheet("Sheet1", "Info");
    const QString kana = QStringLiteral("距離強度検出領域入力設定保存読込書込");
    // Texts of odd and even lengths, so that pieces end both amid and between characters.
    for (int r = 0; r < 3000; ++r) {
        QString text = QStringLiteral("%1: ").arg(r);
        for (int k = 0; k < 5 + r % 23; ++k) {
            text += kana.at((r * 7 + k) % kana.size());
        }
        document.worksheet(r % 2)->cell(r / 2, r % 3)->setWideString(text);
    }
    document.worksheet(1)->cell(0, 5)->setString("Latin-1 \xE9\xE8");
    saveAndCheck(document, QStringLiteral("japanese_texts"));

    int continues = 0;
    quint32 tableSize = 0;
    for (const Raw& record : XlsStreamReader::split(m_stream)) {
        continues += record.code == 0x003C;
        if (record.code == 0x00FC || record.code == 0x003C) {
            tableSize += quint32(record.data.size());
        }
    }
    QVERIFY2(continues >= 5, qPrintable(QString::number(continues)));
    // Some pieces begin amid a 16-bit string.
    const YExcel::Workbook::SharedStringTable& strings = document.globals().sharedStringTable;
    // Where each string starts: a piece that begins amid one repeats its option byte.
    const std::vector<quint32>& offsets = strings.continuationOffsets();
    QSet<quint32> boundaries;
    quint32 position = 8;
    size_t k = 0;
    for (const YExcel::LargeString& string : strings.strings) {
        boundaries.insert(position);
        quint32 end = position + string.size();
        while (k < offsets.size() && offsets[k] <= position) {
            ++k;
        }
        for (; k < offsets.size() && offsets[k] < end; ++k) {
            ++end;
        }
        position = end;
    }
    QCOMPARE(position, tableSize);
    int amid = 0;
    for (quint32 offset : offsets) {
        amid += !boundaries.contains(offset);
    }
    QVERIFY2(amid >= 3, qPrintable(QString::number(amid)));
}

void TestXlsStreamWriter::beyondTheHeaderDifat()
{
    // 109 FAT sectors of the header describe 7,143,936 bytes; past that the file needs
    // DIFAT sectors.
    XlsDocument document;
    document.newWorkbook(1);
    QRandomGenerator random(47);
    for (int r = 0; r < 3700; ++r) {
        QByteArray text(2000, Qt::Uninitialized);
        for (char& c : text) {
            c = static_cast<char>('a' + random.bounded(26));
        }
        document.worksheet(0)->cell(r, r % 4)->setString(text);
    }
    saveAndCheck(document, QStringLiteral("difat"));
    const CfbImage image = CfbImage::fromFile(path(QStringLiteral("difat.xls")));
    QVERIFY(image.fileSize() > 7143936);
    QVERIFY(image.header(72) >= 1);
}

void TestXlsStreamWriter::randomRoundTrip_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
}

void TestXlsStreamWriter::randomRoundTrip()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QString wide = QStringLiteral("距離強度エリア設定ログ記録");
    XlsDocument document;
    const int sheets = 1 + random.bounded(3);
    document.newWorkbook(sheets);
    for (int s = 0; s < sheets; ++s) {
        const int rows = 1 + random.bounded(120);
        const int columns = 1 + random.bounded(40);
        XlsSheet* sheet = document.worksheet(s);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                XlsCell* cell = sheet->cell(r, c);
                switch (random.bounded(9)) {
                    case 0:
                        break;
                    case 1:
                        cell->setInteger(random.bounded(-2000, 2000));
                        break;
                    case 2:
                        cell->setInteger(static_cast<qint32>(random.generate()));
                        break;
                    case 3:
                        cell->setDouble(random.bounded(-2000000, 2000000) / 100.0);
                        break;
                    case 4:
                        cell->setDouble((random.generateDouble() - 0.5) * 1e6);
                        break;
                    case 5:
                        cell->setDouble(random.bounded(-300000, 300000));
                        break;
                    case 6: {
                        QByteArray text;
                        for (int k = random.bounded(1, 12); k > 0; --k) {
                            text += static_cast<char>(random.bounded(0x20, 0x100));
                        }
                        cell->setString(text.at(0) == '\x7F' ? QByteArray("del") : text);
                        break;
                    }
                    case 7: {
                        QString text;
                        for (int k = random.bounded(1, 9); k > 0; --k) {
                            text += wide.at(random.bounded(wide.size()));
                        }
                        cell->setWideString(text);
                        break;
                    }
                    default:
                        // Repeats feed the shared strings.
                        cell->setString(QByteArray("again"));
                        break;
                }
            }
        }
    }
    saveAndCheck(document, QStringLiteral("random_%1").arg(seed));
}

void TestXlsStreamWriter::failures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<bool>("saved");
    QTest::newRow("the longest text") << QStringLiteral("long.xls") << 65535 << true;
    QTest::newRow("a text too long for the format")
        << QStringLiteral("toolong.xls") << 65536 << false;
    QTest::newRow("a folder that is a file")
        << QStringLiteral("plainfile/inside.xls") << 1 << false;
    QTest::newRow("a folder that does not exist")
        << QStringLiteral("missing/inside.xls") << 1 << false;
}

void TestXlsStreamWriter::failures()
{
    QFETCH(QString, target);
    QFETCH(int, textLength);
    QFETCH(bool, saved);
    QFile plain(path(QStringLiteral("plainfile")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    XlsDocument document;
    document.newWorkbook(1);
    document.worksheet(0)->cell(0, 0)->setString(QByteArray(textLength, 'w'));
    QCOMPARE(document.saveAs(path(target)), saved);
    // Without a file open there is nothing to save into.
    QVERIFY(!document.save());
    if (saved) {
        XlsStreamReader reader;
        QVERIFY(reader.read(XlsStreamReader::streamOf(path(target))));
        QCOMPARE(reader.sheet(0).cellAt(0, 0)->string().size(), textLength);
    }
}

void TestXlsStreamWriter::cutShortByFileSizeLimit()
{
    XlsDocument document;
    document.newWorkbook(1);
    for (int r = 0; r < 400; ++r) {
        for (int c = 0; c < 10; ++c) {
            document.worksheet(0)->cell(r, c)->setDouble(r * 1.001 + c);
        }
    }
    {
        FileSizeLimit limit(20000);
        QVERIFY(!document.saveAs(path(QStringLiteral("cut.xls"))));
    }
    QVERIFY(document.saveAs(path(QStringLiteral("whole.xls"))));
}

QTEST_GUILESS_MAIN(TestXlsStreamWriter)
#include "tst_xlsstreamwriter.moc"
