// The area tables' style: the item-view drop indicator spans the whole view; the rest is the
// base style's.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "framework/areatableviewstyle.h"

namespace {

struct Drawn
{
    QStyle::PrimitiveElement element;
    QRect rect;
    const QWidget* widget;
};

/// A base style that notes what it is asked to draw.
class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        drawn.append({element, option->rect, widget});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    mutable QVector<Drawn> drawn;
};

}  // namespace

Q_DECLARE_METATYPE(QStyle::PrimitiveElement)

class TestAreaTableViewStyle : public QObject
{
    Q_OBJECT

private slots:
    void drawsWithTheBaseStyle_data();
    void drawsWithTheBaseStyle();
    void installLeavesTheApplicationStyleAlone();
};

void TestAreaTableViewStyle::drawsWithTheBaseStyle_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("withWidget");
    QTest::addColumn<QRect>("expected");

    const auto drop = QStyle::PE_IndicatorItemViewItemDrop;
    // The view below is 300 pixels wide.
    QTest::newRow("line between rows spans the view")
        << drop << QRect(40, 50, 100, 0) << true << QRect(0, 50, 300, 0);
    QTest::newRow("box around a row spans the view")
        << drop << QRect(40, 50, 100, 20) << true << QRect(0, 50, 300, 20);
    QTest::newRow("without a widget only the left edge moves")
        << drop << QRect(40, 50, 100, 20) << false << QRect(0, 50, 140, 20);
    QTest::newRow("no indicator: passed on as it is") << drop << QRect() << true << QRect();
    QTest::newRow("other elements are the base style's")
        << QStyle::PE_FrameFocusRect << QRect(40, 50, 100, 20) << true << QRect(40, 50, 100, 20);
}

void TestAreaTableViewStyle::drawsWithTheBaseStyle()
{
    QFETCH(QStyle::PrimitiveElement, element);
    QFETCH(QRect, rect);
    QFETCH(bool, withWidget);
    QFETCH(QRect, expected);

    auto* base = new RecordingStyle;
    AreaTableViewStyle style(base);
    QWidget view;
    view.resize(300, 200);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOption option;
    option.initFrom(&view);
    option.rect = rect;

    style.drawPrimitive(element, &option, &painter, withWidget ? &view : nullptr);

    QCOMPARE(base->drawn.size(), 1);
    QCOMPARE(base->drawn.at(0).element, element);
    QCOMPARE(base->drawn.at(0).rect, expected);
    QCOMPARE(base->drawn.at(0).widget, withWidget ? &view : nullptr);
}

void TestAreaTableViewStyle::installLeavesTheApplicationStyleAlone()
{
    // Regression: a proxy built over the view's current style adopted the application's own
    // style, restyled every widget with it and deleted it along with the view.
    QStyle* application = QApplication::style();
    QPointer<AreaTableViewStyle> installed;
    {
        auto view = std::make_unique<QTableView>();
        installed = AreaTableViewStyle::install(view.get());
        QCOMPARE(view->style(), static_cast<QStyle*>(installed.data()));
        QVERIFY(installed->baseStyle() != application);
        QCOMPARE(installed->parent(), static_cast<QObject*>(view.get()));
        QCOMPARE(installed->baseStyle()->objectName(), application->objectName());
        QCOMPARE(application->proxy(), application);
        QCOMPARE(QWidget().style(), application);
    }
    QVERIFY(!installed);
    QCOMPARE(QApplication::style(), application);
    QCOMPARE(application->proxy(), application);
}

QTEST_MAIN(TestAreaTableViewStyle)
#include "tst_areatableviewstyle.moc"
