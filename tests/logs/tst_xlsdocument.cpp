#include <QtTest>

#include "logs/xlsdocument.h"

namespace {

QList<QByteArray> namesOf(const XlsDocument& document)
{
    QList<QByteArray> names;
    for (int i = 0; i < document.sheetCount(); ++i) {
        names.append(document.sheetName(i));
    }
    return names;
}

}  // namespace

class TestXlsDocument : public QObject
{
    Q_OBJECT

private slots:
    void newWorkbookNamesItsSheets_data();
    void newWorkbookNamesItsSheets();
    void onlyTheFirstSheetIsSelected();
    void renaming();
    void addingSheets();
    void worksheetChecksItsIndex();
    void cellLimits_data();
    void cellLimits();
    void cellsGrowTheSheet();
    void setters();
};

void TestXlsDocument::newWorkbookNamesItsSheets_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::newRow("none") << 0 << QList<QByteArray>{"Sheet1"};
    QTest::newRow("one") << 1 << QList<QByteArray>{"Sheet1"};
    QTest::newRow("three") << 3 << QList<QByteArray>{"Sheet1", "Sheet2", "Sheet3"};
}

void TestXlsDocument::newWorkbookNamesItsSheets()
{
    QFETCH(int, count);
    QFETCH(QList<QByteArray>, names);
    XlsDocument document;
    QCOMPARE(document.sheetCount(), 0);
    document.newWorkbook(7);
    document.worksheet(0)->cell(3, 3)->setInteger(1);
    // A new workbook replaces everything before it.
    document.newWorkbook(count);
    QCOMPARE(namesOf(document), names);
    QCOMPARE(document.worksheet(0)->rowCount(), 0u);
    QCOMPARE(document.globals().fonts.size(), size_t(4));
    QCOMPARE(document.globals().xfs.size(), size_t(21));
    QCOMPARE(document.globals().styles.size(), size_t(6));
    QCOMPARE(document.globals().boundSheets.size(), size_t(names.size()));
    for (int i = 0; i < document.sheetCount(); ++i) {
        QCOMPARE(document.worksheet(i)->index(), i);
        QCOMPARE(document.worksheet(i)->document(), &document);
    }
}

void TestXlsDocument::onlyTheFirstSheetIsSelected()
{
    XlsDocument document;
    document.newWorkbook(3);
    QCOMPARE(document.worksheets().at(0).window2.optionFlags, quint16(0x06B6));
    QCOMPARE(document.worksheets().at(1).window2.optionFlags, quint16(0x04B6));
    QCOMPARE(document.worksheets().at(2).window2.optionFlags, quint16(0x04B6));
}

void TestXlsDocument::renaming()
{
    XlsDocument document;
    QVERIFY(!document.renameWorksheet("Sheet1", "Info"));

    document.newWorkbook(5);
    QVERIFY(document.renameWorksheet("Sheet1", "Info"));
    QCOMPARE(namesOf(document),
             (QList<QByteArray>{"Info", "Sheet2", "Sheet3", "Sheet4", "Sheet5"}));
    QVERIFY(!document.renameWorksheet("Sheet2", "Info"));
    QVERIFY(!document.renameWorksheet("Sheet9", "Other"));
    QVERIFY(!document.renameWorksheet("Sheet3", "Sheet3"));
    // A sheet name is at most 255 characters.
    QVERIFY(!document.renameWorksheet("Sheet3", QByteArray(256, 'n')));
    QVERIFY(document.renameWorksheet("Sheet3", QByteArray(255, 'n')));
    QCOMPARE(namesOf(document),
             (QList<QByteArray>{"Info", "Sheet2", QByteArray(255, 'n'), "Sheet4", "Sheet5"}));
}

void TestXlsDocument::addingSheets()
{
    XlsDocument document;
    document.newWorkbook(2);
    XlsSheet* second = document.worksheet(1);
    second->cell(0, 0)->setInteger(2);

    QVERIFY(!document.addWorksheet("Sheet2"));
    QVERIFY(!document.addWorksheet("Sheet3", 3));
    QVERIFY(!document.addWorksheet("Sheet3", -2));
    QVERIFY(!document.addWorksheet(QByteArray(256, 'n')));
    QCOMPARE(document.sheetCount(), 2);

    XlsSheet* first = document.addWorksheet("Front", 0);
    QVERIFY(first);
    QCOMPARE(first->index(), 0);
    QCOMPARE(namesOf(document), (QList<QByteArray>{"Front", "Sheet1", "Sheet2"}));
    // Handles stay valid and learn their new places.
    QCOMPARE(second->index(), 2);
    QCOMPARE(document.worksheet(2), second);
    QCOMPARE(second->cellAt(0, 0)->integer(), 2);
    QCOMPARE(document.worksheets().at(0).window2.optionFlags, quint16(0x04B6));

    XlsSheet* last = document.addWorksheet("Back");
    QVERIFY(last);
    QCOMPARE(last->index(), 3);
    QCOMPARE(document.sheetName(3), QByteArray("Back"));
}

void TestXlsDocument::worksheetChecksItsIndex()
{
    XlsDocument document;
    QVERIFY(!document.worksheet(0));
    document.newWorkbook(2);
    QVERIFY(document.worksheet(1));
    QVERIFY(!document.worksheet(2));
    QVERIFY(!document.worksheet(-1));
    QCOMPARE(document.sheetName(2), QByteArray());
}

void TestXlsDocument::cellLimits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("inside");
    QTest::newRow("last row") << 65535 << 0 << true;
    QTest::newRow("last column") << 0 << 255 << true;
    QTest::newRow("row past the last") << 65536 << 0 << false;
    QTest::newRow("column past the last") << 0 << 256 << false;
    QTest::newRow("negative row") << -1 << 0 << false;
    QTest::newRow("negative column") << 0 << -1 << false;
}

void TestXlsDocument::cellLimits()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, inside);
    XlsDocument document;
    document.newWorkbook(1);
    XlsSheet* sheet = document.worksheet(0);
    sheet->cell(2, 2);
    XlsCell* cell = sheet->cell(row, column);
    QCOMPARE(cell != nullptr, inside);
    if (inside) {
        QCOMPARE(sheet->rowCount(), quint32(qMax(row, 2) + 1));
        QCOMPARE(sheet->columnCount(), quint32(qMax(column, 2) + 1));
        QCOMPARE(cell, sheet->cellAt(row, column));
    } else {
        QCOMPARE(sheet->rowCount(), 3u);
        QCOMPARE(sheet->columnCount(), 3u);
        QVERIFY(!sheet->cellAt(row, column));
    }
}

void TestXlsDocument::cellsGrowTheSheet()
{
    XlsDocument document;
    document.newWorkbook(1);
    XlsSheet* sheet = document.worksheet(0);
    QVERIFY(!sheet->cellAt(0, 0));
    QVERIFY(sheet->cell(10, 3));
    QCOMPARE(sheet->rowCount(), 11u);
    QCOMPARE(sheet->columnCount(), 4u);
    for (int r = 0; r < 11; ++r) {
        QCOMPARE(sheet->row(r).size(), size_t(4));
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(sheet->cellAt(r, c)->type(), XlsCell::Undefined);
        }
    }
    sheet->cell(1, 1)->setDouble(1.5);
    // A wider column count reaches every row; what the rows held stays.
    sheet->cell(0, 9)->setInteger(4);
    QCOMPARE(sheet->columnCount(), 10u);
    QCOMPARE(sheet->row(10).size(), size_t(10));
    QCOMPARE(sheet->cellAt(1, 1)->number(), 1.5);
    QCOMPARE(sheet->cellAt(0, 9)->integer(), 4);
    // Counts never shrink.
    sheet->cell(0, 0);
    QCOMPARE(sheet->rowCount(), 11u);
}

void TestXlsDocument::setters()
{
    XlsCell cell;
    QCOMPARE(cell.type(), XlsCell::Undefined);
    cell.setString("abc");
    QCOMPARE(cell.type(), XlsCell::String);
    QCOMPARE(cell.string(), QByteArray("abc"));
    // Numbers leave the text in place; the type alone says what the cell holds.
    cell.setInteger(-3);
    QCOMPARE(cell.type(), XlsCell::Integer);
    QCOMPARE(cell.integer(), -3);
    QCOMPARE(cell.string(), QByteArray("abc"));
    cell.setDouble(0.25);
    QCOMPARE(cell.type(), XlsCell::Double);
    QCOMPARE(cell.number(), 0.25);

    cell.setWideString(QStringLiteral("距離"));
    QCOMPARE(cell.type(), XlsCell::WideString);
    QCOMPARE(cell.wideString(), QStringLiteral("距離"));
    QVERIFY(cell.string().isEmpty());
    cell.setString("x");
    QVERIFY(cell.wideString().isEmpty());

    cell.setString(QByteArray());
    QCOMPARE(cell.type(), XlsCell::Undefined);
    QVERIFY(cell.string().isEmpty());
    cell.setWideString(QStringLiteral("y"));
    cell.setWideString(QString());
    QCOMPARE(cell.type(), XlsCell::Undefined);
    QVERIFY(cell.wideString().isEmpty());
}

QTEST_GUILESS_MAIN(TestXlsDocument)
#include "tst_xlsdocument.moc"
