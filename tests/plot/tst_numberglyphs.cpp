// Numbers drawn straight from the font's glyphs, as the live labels and the data table draw
// them: they must look exactly as the text engine draws the same text, in a label, in a cell,
// at every alignment; what they cannot draw is left to the text engine.
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QtTest>

#include "plot/numberglyphs.h"
#include "plot/numberlabel.h"
#include "plot/tablearea.h"
#include "support/screenshot.h"

namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// The pixels where two pictures differ, for the failure message.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return -1;
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestNumberGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheTextEngine_data();
    void drawsAsTheTextEngine();
    void coversOnlyItsCharacters_data();
    void coversOnlyItsCharacters();
    void labelLooksAsAPlainLabel_data();
    void labelLooksAsAPlainLabel();
    void tableCellsLookAsStandardCells();
};

void TestNumberGlyphs::drawsAsTheTextEngine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    const int centred = Qt::AlignCenter;
    QTest::newRow("centred") << "1765" << centred << 12 << false;
    QTest::newRow("left, bold") << "-42" << int(Qt::AlignLeft | Qt::AlignVCenter) << 9 << true;
    QTest::newRow("right, large") << "65535" << int(Qt::AlignRight | Qt::AlignVCenter) << 40
                                  << false;
    QTest::newRow("top, decimal") << "+3.25" << int(Qt::AlignTop | Qt::AlignHCenter) << 12 << false;
    QTest::newRow("bottom, every digit")
        << "0123456789" << int(Qt::AlignBottom | Qt::AlignLeft) << 11 << false;
}

void TestNumberGlyphs::drawsAsTheTextEngine()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    QFont font;
    font.setPointSize(pointSize);
    font.setBold(bold);
    const NumberGlyphs glyphs(font);
    QVERIFY(glyphs.covers(text));
    const QRect rect(7, 5, 300, 90);

    QImage engine = blank(QSize(320, 100));
    {
        QPainter painter(&engine);
        painter.setFont(font);
        painter.drawText(rect, alignment, text);
    }
    QImage fromGlyphs = blank(QSize(320, 100));
    {
        QPainter painter(&fromGlyphs);
        painter.setPen(Qt::black);
        glyphs.draw(&painter, rect, alignment, text);
    }
    QCOMPARE(glyphs.width(text), QFontMetricsF(font).horizontalAdvance(text));
    QVERIFY2(fromGlyphs == engine,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing(fromGlyphs, engine))));
}

void TestNumberGlyphs::coversOnlyItsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<bool>("covered");

    const QString numbers = NumberGlyphs::kNumberCharacters;
    QTest::newRow("digits") << "1234567890" << numbers << true;
    QTest::newRow("empty") << "" << numbers << false;
    QTest::newRow("a letter") << "12a" << numbers << false;
    QTest::newRow("a blank") << "1 000" << numbers << false;
    QTest::newRow("a unit not asked for") << "123us" << numbers << false;
    QTest::newRow("a unit asked for") << "123us" << numbers + "us" << true;
    QTest::newRow("longer than the limit")
        << QString(NumberGlyphs::kMaxLength + 1, QLatin1Char('7')) << numbers << false;
    QTest::newRow("at the limit") << QString(NumberGlyphs::kMaxLength, QLatin1Char('7')) << numbers
                                  << true;
}

void TestNumberGlyphs::coversOnlyItsCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, characters);
    QFETCH(bool, covered);
    QCOMPARE(NumberGlyphs(QFont(), characters).covers(text), covered);
}

void TestNumberGlyphs::labelLooksAsAPlainLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("enabled");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("a number, left") << "2000" << left << int(QFrame::NoFrame) << true;
    QTest::newRow("a number, right, framed")
        << "-150" << int(Qt::AlignRight | Qt::AlignVCenter) << int(QFrame::Box) << true;
    QTest::newRow("a number with its unit")
        << "987654321012us" << left << int(QFrame::NoFrame) << true;
    QTest::newRow("a word") << "Step" << left << int(QFrame::NoFrame) << true;
    QTest::newRow("disabled") << "300" << left << int(QFrame::NoFrame) << false;
}

void TestNumberGlyphs::labelLooksAsAPlainLabel()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, frame);
    QFETCH(bool, enabled);

    QWidget window;
    auto* plain = new QLabel(&window);
    auto* number = new NumberLabel(&window);
    number->setGlyphCharacters(NumberGlyphs::kNumberCharacters + QStringLiteral("us"));
    QFont bold;
    bold.setBold(true);
    for (QLabel* label : {plain, static_cast<QLabel*>(number)}) {
        label->setFont(bold);
        label->setText(text);
        label->setAlignment(Qt::Alignment(alignment));
        label->setFrameShape(QFrame::Shape(frame));
        label->setAutoFillBackground(true);
        label->setEnabled(enabled);
        label->resize(180, 30);
    }
    number->move(0, 40);
    window.resize(200, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage expected = grabbed(*plain);
    const QImage drawn = grabbed(*number);
    if (drawn != expected) {
        saveScreenshot(expected, QStringLiteral("number_label_expected"));
        saveScreenshot(drawn, QStringLiteral("number_label_drawn"));
    }
    QVERIFY2(drawn == expected,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing(drawn, expected))));
}

// The table's cells with a scan in them, the picked row highlighted, a row beyond the range in
// red and the current cell framed, against the same table painted by the standard delegate.
void TestNumberGlyphs::tableCellsLookAsStandardCells()
{
    QVector<int> ranges(40);
    QVector<int> levels(40);
    for (int i = 0; i < ranges.size(); ++i) {
        ranges[i] = 1000 + 37 * i;
        levels[i] = 3000 - 11 * i;
    }
    ranges[6] = 9000;
    TableArea table;
    QStyledItemDelegate standard;
    table.resize(260, 300);
    table.setValues(ranges, levels, 6000.0);
    table.selectCell(3, 1);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QImage drawn = grabbed(table);
    QAbstractItemDelegate* own = table.itemDelegate();
    table.setItemDelegate(&standard);
    const QImage expected = grabbed(table);
    table.setItemDelegate(own);
    if (drawn != expected) {
        saveScreenshot(expected, QStringLiteral("data_table_cells_expected"));
        saveScreenshot(drawn, QStringLiteral("data_table_cells_drawn"));
    }
    QVERIFY2(drawn == expected,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing(drawn, expected))));
}

QTEST_MAIN(TestNumberGlyphs)
#include "tst_numberglyphs.moc"
