// Telling a whole printed report from one cut short, from bytes in memory and from a file read
// in blocks: both must give the same answer, wherever the marks fall.
#include <QBuffer>
#include <QtTest>

#include "storage/pdffilecheck.h"

namespace {

// A document shaped as the printer writes one: header, objects, page tree, cross-reference,
// trailer. `filler` bytes of picture data come before the first page.
QByteArray document(int filler, const QByteArray& pageType = "/Type /Page\n")
{
    QByteArray bytes = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    bytes += "3 0 obj\n<< /Length " + QByteArray::number(filler) + " >>\nstream\n";
    bytes += QByteArray(filler, 'x');
    bytes += "\nendstream\nendobj\n4 0 obj\n<<\n" + pageType + "/Parent 2 0 R >>\nendobj\n";
    bytes += "2 0 obj\n<< /Type /Pages /Kids [4 0 R] /Count 1 >>\nendobj\n";
    bytes += "xref\n0 5\n" + QByteArray("0000000000 65535 f \n").repeated(5);
    bytes += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n123\n%%EOF\n";
    return bytes;
}

// The picture data that puts the first page mark at `at`.
int fillerPuttingPageAt(int at)
{
    for (int filler = qMax(0, at - 200); filler <= at; ++filler) {
        if (document(filler).indexOf("/Type /Page\n") == at) {
            return filler;
        }
    }
    return -1;
}

}  // namespace

class TestPdfFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void tellsWholeFromCutShort_data();
    void tellsWholeFromCutShort();
};

void TestPdfFileCheck::tellsWholeFromCutShort_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");

    const QByteArray whole = document(100);
    QTest::newRow("whole") << whole << true;
    QTest::newRow("white space after the end mark") << whole + "\r\n \n" << true;
    QTest::newRow("several megabytes of pictures") << document(3 << 20) << true;
    // The file is read 64 KiB at a time: the first page mark across the first boundary, and
    // the byte that tells a page from the page tree just after it.
    const int block = 64 * 1024;
    const int split = fillerPuttingPageAt(block - 5);
    const int atEnd = fillerPuttingPageAt(block - 11);
    QVERIFY(split >= 0 && atEnd >= 0);
    QTest::newRow("page mark split by a block end") << document(split) << true;
    QTest::newRow("page mark ends at a block end") << document(atEnd) << true;

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("not a PDF") << QByteArray("<html>") + whole.mid(5) << false;
    QTest::newRow("cut in the pictures") << document(3 << 20).left(2 << 20) << false;
    QTest::newRow("cut before the end mark") << whole.left(whole.size() - 4) << false;
    QTest::newRow("cut in the cross-reference") << whole.left(whole.indexOf("trailer")) << false;
    QTest::newRow("page tree without a page") << document(100, "/Type /Pages\n") << false;
    QByteArray far = whole;
    far.insert(far.indexOf("%%EOF"), QByteArray(2000, ' ').append('\n'));
    QTest::newRow("offset far from the end mark") << far << false;
}

void TestPdfFileCheck::tellsWholeFromCutShort()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);

    QCOMPARE(PdfFileCheck::isComplete(bytes), complete);
    QBuffer file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(PdfFileCheck::isComplete(&file), complete);
    if (complete) {
        QCOMPARE(PdfFileCheck::pageCount(bytes), 1);
    }
}

QTEST_GUILESS_MAIN(TestPdfFileCheck)
#include "tst_pdffilecheck.moc"
