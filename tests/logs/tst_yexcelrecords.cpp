#include <QtTest>
#include <functional>
#include <memory>

#include "logs/yexcelcellblock.h"
#include "logs/yexcelworkbook.h"
#include "logs/yexcelworksheet.h"

using namespace YExcel;
using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;
using RowBlock = Worksheet::CellTable::RowBlock;
using Formula = CellBlock::Formula;

namespace {

QByteArray written(Record& record)
{
    QByteArray bytes(static_cast<int>(record.recordSize()), '\0');
    const quint32 count = record.writeTo(bytes.data());
    bytes.resize(static_cast<int>(count));
    return bytes;
}

LargeString narrowString(const QByteArray& text)
{
    LargeString string;
    string.setNarrow(text);
    return string;
}

LargeString wideString(const QString& text)
{
    LargeString string;
    string.setWide(text);
    return string;
}

// The pieces a written record is made of: (code, data) per record header.
QVector<QPair<quint16, QByteArray>> pieces(const QByteArray& bytes)
{
    QVector<QPair<quint16, QByteArray>> result;
    for (int at = 0; at + 4 <= bytes.size();) {
        const quint16 code = qFromLittleEndian<quint16>(bytes.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        result.append({code, bytes.mid(at + 4, length)});
        at += 4 + length;
    }
    return result;
}

Workbook::SharedStringTable tableOf(const std::vector<LargeString>& strings)
{
    Workbook::SharedStringTable table;
    table.strings = strings;
    table.totalCount = static_cast<quint32>(strings.size());
    table.uniqueCount = static_cast<quint32>(strings.size());
    return table;
}

// Every record kind with fields away from their defaults, and a fresh one to read it into.
struct RecordCase
{
    const char* name;
    std::function<std::unique_ptr<Record>()> filled;
    std::function<std::unique_ptr<Record>()> fresh;
};

template <typename T>
RecordCase recordCase(const char* name, std::function<void(T&)> fill)
{
    return {name,
            [fill] {
                auto record = std::make_unique<T>();
                fill(*record);
                return std::unique_ptr<Record>(std::move(record));
            },
            [] { return std::unique_ptr<Record>(std::make_unique<T>()); }};
}

const std::vector<RecordCase>& recordCases()
{
    static const std::vector<RecordCase> cases{
        recordCase<BOF>("BOF", [](BOF& r) { r = Workbook().bof; }),
        recordCase<YEOF>("EOF", [](YEOF&) {}),
        recordCase<Workbook::Window1>("Window1", [](auto& r) { r = Workbook().window1; }),
        recordCase<Workbook::Font>("Font, 8-bit name",
                                   [](auto& r) {
                                       r.height = 240;
                                       r.weight = 700;
                                       r.underline = 1;
                                       r.name.setNarrow("Courier New");
                                   }),
        recordCase<Workbook::Font>(
            "Font, 16-bit name",
            [](auto& r) { r.name.setWide(QString::fromUtf8("\xe6\x98\x8e")); }),
        recordCase<Workbook::XF>("XF",
                                 [](auto& r) {
                                     r.fontIndex = 3;
                                     r.borderStyles = 0x12345678;
                                     r.borderColours = 0x9ABCDEF0;
                                 }),
        recordCase<Workbook::Style>("Style, built-in", [](auto& r) { r.styleNumber = 3; }),
        recordCase<Workbook::Style>("Style, user-defined",
                                    [](auto& r) {
                                        r.xfIndex = 0x0010;
                                        r.name.setWide(QStringLiteral("Mine"));
                                    }),
        recordCase<Workbook::BoundSheet>("BoundSheet",
                                         [](auto& r) {
                                             r.position = 748;
                                             r.name.setNarrow("Info");
                                         }),
        recordCase<Workbook::SharedStringTable>(
            "SharedStringTable",
            [](auto& r) {
                r = tableOf({narrowString("A"), wideString(QString::fromUtf8("\xc3\xa9t\xc3\xa9")),
                             narrowString(QByteArray()), narrowString(QByteArray(9000, 'x'))});
                r.totalCount = 10;
            }),
        recordCase<Workbook::ExtSST>("ExtSST",
                                     [](auto& r) {
                                         r.stringsPerBucket = 8;
                                         r.buckets = {{100, 12, 0}, {9000, 4, 0}};
                                     }),
        recordCase<Worksheet::Dimensions>("Dimensions",
                                          [](auto& r) {
                                              r.firstRow = 40;
                                              r.lastRowPlusOne = 41;
                                              r.lastColumnPlusOne = 4;
                                          }),
        // Regression: the positions were counted from the first row, not from row 0, so a
        // sheet whose first cells are in row 40 lost one of its two positions.
        recordCase<Worksheet::Index>("Index, cells from row 40",
                                     [](auto& r) {
                                         r.firstRow = 40;
                                         r.lastRowPlusOne = 41;
                                         r.positions = {900, 1200};
                                     }),
        recordCase<Worksheet::Index>("Index, no rows", [](auto&) {}),
        recordCase<Worksheet::Window2>("Window2", [](auto& r) { r.optionFlags = 0x04B6; }),
        recordCase<RowBlock::Row>("Row",
                                  [](auto& r) {
                                      r.row = 31;
                                      r.lastColumnPlusOne = 4;
                                  }),
        recordCase<RowBlock::DBCell>("DBCell",
                                     [](auto& r) {
                                         r.firstRowOffset = 70;
                                         r.rowOffsets = {20, 46, 30};
                                     }),
        recordCase<CellBlock::Blank>("Blank", [](auto& r) { r.column = 7; }),
        recordCase<CellBlock::BoolErr>("BoolErr",
                                       [](auto& r) {
                                           r.value = 0x2A;
                                           r.isError = 1;
                                       }),
        recordCase<CellBlock::LabelSST>("LabelSST", [](auto& r) { r.stringIndex = 70000; }),
        recordCase<CellBlock::MulBlank>("MulBlank",
                                        [](auto& r) {
                                            r.firstColumn = 2;
                                            r.xfIndexes = {0, 15, 0};
                                            r.lastColumn = 4;
                                        }),
        recordCase<CellBlock::MulRK>("MulRK",
                                     [](auto& r) {
                                         r.row = 3;
                                         r.firstColumn = 1;
                                         r.entries = {{0, 0x1E}, {0, 0x22}};
                                         r.lastColumn = 2;
                                     }),
        recordCase<CellBlock::Number>("Number", [](auto& r) { r.value = 1.234; }),
        recordCase<CellBlock::RK>("RK", [](auto& r) { r.rkValue = 0x406F4001; }),
        recordCase<Formula>("Formula",
                            [](auto& r) {
                                r.result = {1, 2, 3, 4, 5, 6, 0xFF, 0xFF};
                                r.optionFlags = 8;
                                r.unsettled = 0xBEEF;
                                r.formula = QByteArray::fromHex("0300010002");
                            }),
        recordCase<Formula::Array>("Array",
                                   [](auto& r) {
                                       r.lastRow = 4;
                                       r.lastColumn = 2;
                                       r.formula = QByteArray::fromHex("010203");
                                   }),
        recordCase<Formula::ShrFmla>("ShrFmla", [](auto& r) { r.formula = "abc"; }),
        recordCase<Formula::ShrFmla1>("ShrFmla1", [](auto& r) { r.firstRow = 9; }),
        recordCase<Formula::Table>("Table",
                                   [](auto& r) {
                                       r.references = {1, 2, 3, 4};
                                   }),
        recordCase<Formula::String>("String", [](auto& r) { r.text = "result"; }),
    };
    return cases;
}

}  // namespace

class TestYExcelRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultsOnDisk_data();
    void defaultsOnDisk();
    void readBackEqualsWritten_data();
    void readBackEqualsWritten();
    void continueRecords_data();
    void continueRecords();
    void sharedStringTableOfOneString();
    void sharedStringSplits_data();
    void sharedStringSplits();
    void longTextRefused();
    void cellBlockWritesItsSelectedRecord_data();
    void cellBlockWritesItsSelectedRecord();
    void formulaWithFollowers();
    void malformedInputIsRefused_data();
    void malformedInputIsRefused();
    void containersSumTheirRecords();
};

void TestYExcelRecords::defaultsOnDisk_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Font") << 0
                          << QByteArray::fromHex(
                                 "31001a00c8000000ff7f9001000000000000050141007200690061006c00");
    QTest::newRow("XF") << 1
                        << QByteArray::fromHex(
                               "e0001400"
                               "00000000"
                               "f5ff20000000"
                               "0000000000000000"
                               "c020");
    QTest::newRow("Style") << 2 << QByteArray::fromHex("9302040000800 0ff");
    QTest::newRow("BoundSheet") << 3
                                << QByteArray::fromHex("85000e00000000000000060053686565743 1");
    QTest::newRow("workbook BOF") << 4
                                  << QByteArray::fromHex(
                                         "0908100000060500a019cd07c9c0000006030000");
    QTest::newRow("Row") << 5 << QByteArray::fromHex("08021000000000000000ff00000000000000 0000");
    QTest::newRow("Window2") << 6
                             << QByteArray::fromHex(
                                    "3e021200b606000000004000000000000000 00000000");
    QTest::newRow("Index") << 7
                           << QByteArray::fromHex(
                                  "0b0214000000000000000000000000000000000000000000");
}

void TestYExcelRecords::defaultsOnDisk()
{
    QFETCH(int, index);
    QFETCH(QByteArray, expected);
    Workbook workbook;
    Workbook::Font font;
    Workbook::XF xf;
    Workbook::Style style;
    Workbook::BoundSheet sheet;
    RowBlock::Row row;
    Worksheet::Window2 window2;
    Worksheet::Index sheetIndex;
    Record* records[] = {&font, &xf, &style, &sheet, &workbook.bof, &row, &window2, &sheetIndex};
    QCOMPARE(records[index]->recordSize(), quint32(expected.size()));
    QCOMPARE(records[index]->dataSize() + 4, quint32(expected.size()));
    QCOMPARE(written(*records[index]).toHex(), expected.toHex());
}

void TestYExcelRecords::readBackEqualsWritten_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < recordCases().size(); ++i) {
        QTest::newRow(recordCases()[i].name) << static_cast<int>(i);
    }
}

void TestYExcelRecords::readBackEqualsWritten()
{
    QFETCH(int, index);
    const RecordCase& c = recordCases()[index];
    std::unique_ptr<Record> original = c.filled();
    const QByteArray bytes = written(*original);
    QCOMPARE(quint32(bytes.size()), original->recordSize());

    // Trailing bytes of a next record are not taken.
    const QByteArray stream = bytes + QByteArray::fromHex("0a000000");
    std::unique_ptr<Record> copy = c.fresh();
    QCOMPARE(copy->readFrom(stream.constData(), stream.size()), quint32(bytes.size()));
    QCOMPARE(copy->dataSize(), original->dataSize());
    QCOMPARE(written(*copy).toHex(), bytes.toHex());
}

void TestYExcelRecords::continueRecords_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<QVector<int>>("pieceSizes");
    QTest::newRow("empty") << 0 << QVector<int>{0};
    QTest::newRow("8224 bytes") << 8224 << QVector<int>{8224};
    QTest::newRow("8225 bytes") << 8225 << QVector<int>{8224, 1};
    QTest::newRow("three pieces") << 20000 << QVector<int>{8224, 8224, 3552};
}

void TestYExcelRecords::continueRecords()
{
    QFETCH(int, dataSize);
    QFETCH(QVector<int>, pieceSizes);
    Formula::String record;
    record.text = QByteArray(dataSize, 'd');
    for (int i = 0; i < dataSize; ++i) {
        record.text[i] = static_cast<char>(i * 7);
    }
    const QByteArray bytes = written(record);
    QCOMPARE(record.recordSize(), quint32(dataSize + 4 * pieceSizes.size()));
    QCOMPARE(bytes.size(), dataSize + 4 * pieceSizes.size());
    const auto parts = pieces(bytes);
    QCOMPARE(parts.size(), pieceSizes.size());
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(parts[i].first, quint16(i == 0 ? 0x0207 : 0x003C));
        QCOMPARE(parts[i].second.size(), pieceSizes[i]);
    }
    Formula::String copy;
    QCOMPARE(copy.readFrom(bytes.constData(), bytes.size()), quint32(bytes.size()));
    QCOMPARE(copy.text, record.text);
}

void TestYExcelRecords::sharedStringTableOfOneString()
{
    Workbook::SharedStringTable table = tableOf({narrowString("abcdefghij")});
    QCOMPARE(table.dataSize(), 21u);
    QVERIFY(table.continuationOffsets().empty());
    QCOMPARE(written(table).toHex(), QByteArray("fc0015000100000001000000"
                                                "0a0000"
                                                "6162636465666768696a"));
}

void TestYExcelRecords::sharedStringSplits_data()
{
    QTest::addColumn<int>("leading");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("length");
    QTest::addColumn<QVector<int>>("pieceSizes");
    QTest::addColumn<QByteArray>("continuationStart");
    // 8 + 3 + 8199 leaves 14 bytes: the 16-bit string keeps 5 characters, one byte short of
    // the piece end, and the next piece begins with its option byte.
    QTest::newRow("16-bit, split one byte earlier")
        << 8199 << true << 100 << QVector<int>{8223, 191} << QByteArray::fromHex("01");
    QTest::newRow("8-bit, split at the piece end")
        << 8199 << false << 100 << QVector<int>{8224, 90} << QByteArray::fromHex("00");
    // 8 + 3 + 8203 leaves 10 bytes: the string moves whole, with no option byte inserted.
    QTest::newRow("moved whole") << 8203 << false << 50 << QVector<int>{8214, 53}
                                 << QByteArray::fromHex("320000");
    QTest::newRow("moved whole, 16-bit")
        << 8203 << true << 50 << QVector<int>{8214, 103} << QByteArray::fromHex("320001");
    // The next string then begins a piece of its own, with nothing inserted.
    QTest::newRow("fits exactly") << 8199 << false << 11 << QVector<int>{8224, 0}
                                  << QByteArray::fromHex("030000");
    QTest::newRow("8-bit over three pieces")
        << 0 << false << 20000 << QVector<int>{8224, 8224, 1 + 3564} << QByteArray::fromHex("00");
    QTest::newRow("16-bit over five pieces")
        << 0 << true << 20000 << QVector<int>{8223, 8223, 8223, 8223, 1 + 7122}
        << QByteArray::fromHex("01");
}

void TestYExcelRecords::sharedStringSplits()
{
    QFETCH(int, leading);
    QFETCH(bool, wide);
    QFETCH(int, length);
    QFETCH(QVector<int>, pieceSizes);
    QFETCH(QByteArray, continuationStart);
    std::vector<LargeString> strings;
    if (leading > 0) {
        strings.push_back(narrowString(QByteArray(leading, 'l')));
    }
    QString text;
    for (int i = 0; i < length; ++i) {
        text.append(QChar(wide ? 0x3041 + i % 80 : 'a' + i % 26));
    }
    strings.push_back(wide ? wideString(text) : narrowString(text.toLatin1()));
    strings.push_back(narrowString("end"));
    Workbook::SharedStringTable table = tableOf(strings);

    const QByteArray bytes = written(table);
    const auto parts = pieces(bytes);
    QCOMPARE(parts.size(), pieceSizes.size());
    for (int i = 0; i + 1 < parts.size(); ++i) {
        QCOMPARE(parts[i].second.size(), pieceSizes[i]);
        QCOMPARE(parts[i + 1].first, quint16(0x003C));
        QVERIFY(parts[i + 1].second.startsWith(continuationStart));
    }
    // The last piece also holds the closing "end" string.
    QCOMPARE(parts.last().second.size(), pieceSizes.last() + (pieceSizes.size() > 1 ? 6 : 0));
    QCOMPARE(table.continuationOffsets().size(), size_t(pieceSizes.size() - 1));
    QCOMPARE(table.recordSize(), quint32(bytes.size()));

    Workbook::SharedStringTable copy;
    QCOMPARE(copy.readFrom(bytes.constData(), bytes.size()), quint32(bytes.size()));
    QVERIFY(copy.strings == table.strings);
    QCOMPARE(written(copy).toHex(), bytes.toHex());
}

// Regression: a count that wraps at 65536 throws every later shared string out of place.
void TestYExcelRecords::longTextRefused()
{
    LargeString string;
    QVERIFY(string.setNarrow("kept"));
    QVERIFY(!string.setNarrow(QByteArray(65536, 'a')));
    QVERIFY(!string.setWide(QString(65536, QLatin1Char('a'))));
    QCOMPARE(string.narrow(), QByteArray("kept"));
    QVERIFY(!string.isWide());

    QVERIFY(string.setWide(QString(65535, QChar(0x3042))));
    Workbook::SharedStringTable table = tableOf({string, narrowString("after")});
    const QByteArray bytes = written(table);
    Workbook::SharedStringTable copy;
    QCOMPARE(copy.readFrom(bytes.constData(), bytes.size()), quint32(bytes.size()));
    QCOMPARE(copy.strings.size(), size_t(2));
    QCOMPARE(copy.strings[0].wide(), string.wide());
    QCOMPARE(copy.strings[1].narrow(), QByteArray("after"));

    ShortString name;
    QVERIFY(name.setNarrow(QByteArray(255, 'n')));
    QVERIFY(!name.setNarrow(QByteArray(256, 'n')));
    QCOMPARE(name.length(), 255);
}

void TestYExcelRecords::cellBlockWritesItsSelectedRecord_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("size");
    QTest::newRow("Blank") << 0x0201 << 10;
    QTest::newRow("BoolErr") << 0x0205 << 12;
    QTest::newRow("LabelSST") << 0x00FD << 14;
    QTest::newRow("MulBlank") << 0x00BE << 14;
    QTest::newRow("MulRK") << 0x00BD << 22;
    QTest::newRow("Number") << 0x0203 << 18;
    QTest::newRow("RK") << 0x027E << 14;
    QTest::newRow("Formula") << 0x0006 << 26;
    QTest::newRow("none") << -1 << 0;
    QTest::newRow("not a cell") << 0x0208 << 0;
}

void TestYExcelRecords::cellBlockWritesItsSelectedRecord()
{
    QFETCH(int, selector);
    QFETCH(int, size);
    CellBlock cell;
    cell.blank.row = 1;
    cell.boolErr.row = 2;
    cell.labelSST.row = 3;
    cell.mulBlank.row = 4;
    cell.mulBlank.xfIndexes = {0, 0};
    cell.mulRK.row = 5;
    cell.mulRK.entries = {{0, 0x1E}, {0, 0x22}};
    cell.number.row = 6;
    cell.rk.row = 7;
    cell.formula.row = 8;
    cell.formula.formula = "abcd";
    cell.selector = selector;
    QCOMPARE(cell.size(), quint32(size));
    QByteArray bytes(size + 8, '\0');
    QCOMPARE(cell.writeTo(bytes.data()), quint32(size));
    if (size == 0) {
        return;
    }
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData()), quint16(selector));
    const quint16 row = cell.row();
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 4), row);

    CellBlock copy;
    QCOMPARE(copy.readFrom(bytes.constData(), size), quint32(size));
    QCOMPARE(copy.selector, selector);
    QCOMPARE(copy.row(), row);
    QByteArray again(size, '\0');
    QCOMPARE(copy.writeTo(again.data()), quint32(size));
    QCOMPARE(again.toHex(), bytes.left(size).toHex());
}

void TestYExcelRecords::formulaWithFollowers()
{
    CellBlock cell;
    cell.selector = 0x0006;
    cell.formula.row = 12;
    cell.formula.formula = QByteArray::fromHex("1e0100");
    cell.formula.followerCode = 0x04BC;
    cell.formula.shrFmla1.lastRow = 14;
    cell.formula.shrFmla1.formula = "xy";
    cell.formula.string.text = QByteArray::fromHex("030000616263");
    QCOMPARE(cell.size(), quint32((4 + 21) + (4 + 10) + (4 + 6)));
    QByteArray bytes(static_cast<int>(cell.size()), '\0');
    QCOMPARE(cell.writeTo(bytes.data()), cell.size());
    const auto parts = pieces(bytes);
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0].first, quint16(0x0006));
    QCOMPARE(parts[1].first, quint16(0x04BC));
    QCOMPARE(parts[2].first, quint16(0x0207));

    CellBlock copy;
    QCOMPARE(copy.readFrom(bytes.constData(), bytes.size()), quint32(bytes.size()));
    QCOMPARE(copy.formula.followerCode, 0x04BC);
    QCOMPARE(copy.formula.shrFmla1.formula, QByteArray("xy"));
    QCOMPARE(copy.formula.string.text, cell.formula.string.text);
    QCOMPARE(copy.size(), cell.size());
}

void TestYExcelRecords::malformedInputIsRefused_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    // index: 0 Font, 1 MulRK, 2 SharedStringTable, 3 XF, 4 Index
    QTest::newRow("header only") << 3 << QByteArray::fromHex("e000");
    QTest::newRow("length past the end") << 3 << QByteArray::fromHex("e0001400000000");
    QTest::newRow("another record's code") << 3 << QByteArray::fromHex("e100000000");
    QTest::newRow("fixed record too short") << 3 << QByteArray::fromHex("e00002000000");
    QTest::newRow("fixed record too long") << 3
                                           << QByteArray::fromHex(
                                                  "e0001500"
                                                  "000000000000000000000000000000000000000000");
    QTest::newRow("name past the data") << 0
                                        << QByteArray::fromHex(
                                               "31001000"
                                               "c8000000ff7f9001000000000000"
                                               "0500");
    QTest::newRow("cells not whole") << 1 << QByteArray::fromHex("bd000900010001000000000000");
    QTest::newRow("fewer strings than counted") << 2
                                                << QByteArray::fromHex(
                                                       "fc000b000200000002000000"
                                                       "000000");
    QTest::newRow("CONTINUE past the end") << 2
                                           << QByteArray::fromHex(
                                                  "fc000800000000000000 0000"
                                                  "3c000500");
    QTest::newRow("positions not whole")
        << 4 << QByteArray::fromHex("0b02120000000000000000000000000000000000 0000");
}

void TestYExcelRecords::malformedInputIsRefused()
{
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    Workbook::Font font;
    CellBlock::MulRK mulRK;
    Workbook::SharedStringTable table;
    Workbook::XF xf;
    Worksheet::Index sheetIndex;
    Record* records[] = {&font, &mulRK, &table, &xf, &sheetIndex};
    QCOMPARE(records[index]->readFrom(bytes.constData(), bytes.size()), 0u);
}

void TestYExcelRecords::containersSumTheirRecords()
{
    Workbook workbook;
    workbook.fonts.resize(4);
    workbook.xfs.resize(21);
    workbook.styles.resize(6);
    workbook.boundSheets.resize(1);
    workbook.extSST.buckets.resize(3);
    QCOMPARE(workbook.size(), 748u);
    QByteArray globals(800, '\x55');
    QCOMPARE(workbook.writeTo(globals.data(), 10), 748u);
    QCOMPARE(globals.left(10), QByteArray(10, '\x55'));
    QCOMPARE(globals.mid(758), QByteArray(42, '\x55'));
    QVector<quint16> codes;
    for (const auto& piece : pieces(globals.mid(10, 748))) {
        codes.append(piece.first);
    }
    // No EXTSST record, ever.
    QVERIFY(!codes.contains(0x00FF));
    QCOMPARE(codes.size(), 1 + 1 + 4 + 21 + 6 + 1 + 1 + 1);
    QCOMPARE(codes.first(), quint16(0x0809));
    QCOMPARE(codes[codes.size() - 2], quint16(0x00FC));
    QCOMPARE(codes.last(), quint16(0x000A));

    Worksheet sheet;
    QCOMPARE(sheet.size(), 88u);
    QCOMPARE(sheet.bof.streamType, quint16(0x0010));
    sheet.cellTable.rowBlocks.resize(2);
    RowBlock& block = sheet.cellTable.rowBlocks[1];
    block.rows.resize(1);
    block.cellBlocks.resize(2);
    block.cellBlocks[0].selector = 0x00FD;
    block.cellBlocks[1].selector = 0x027E;
    block.dbCell.rowOffsets = {0};
    QCOMPARE(block.size(), 20u + 14 + 14 + 10);
    QCOMPARE(sheet.cellTable.size(), 8u + 58);
    QByteArray bytes(static_cast<int>(sheet.size()), '\0');
    QCOMPARE(sheet.writeTo(bytes.data()), sheet.size());
    QVector<quint16> sheetCodes;
    for (const auto& piece : pieces(bytes)) {
        sheetCodes.append(piece.first);
    }
    QCOMPARE(sheetCodes, (QVector<quint16>{0x0809, 0x020B, 0x0200, 0x00D7, 0x0208, 0x00FD, 0x027E,
                                           0x00D7, 0x023E, 0x000A}));
}

QTEST_GUILESS_MAIN(TestYExcelRecords)
#include "tst_yexcelrecords.moc"
