// The drawing of one whole area: one child per region, kept in step with the area.
#include <QGraphicsPathItem>
#include <QPen>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "editor/areapathview.h"
#include "editor/regionpathview.h"

namespace {

const QString kThreeRegions = QStringLiteral(
    "Area=1\nType=3:Points=-900,200|-900,2500|900,2500|900,200\n"
    "Type=3:Points=-700,200|-700,2000|700,2000|700,200\n"
    "Type=3:Points=-500,200|-500,1500|500,1500|500,200");

}  // namespace

class TestAreaPathView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void drawsEveryRegion();
    void sameAreaAgainKeepsTheChildren();
    void followsTheRegionCount();
    void activeLook();
    void noArea();
    void factoryMakesChildren();

private:
    RegionFactory m_factory;
    QSharedPointer<AreaObject> m_area;
};

void TestAreaPathView::init()
{
    m_area = QSharedPointer<AreaObject>::create(nullptr, &m_factory);
    QPainterPath field;
    field.addEllipse(QPointF(), 6000, 6000);
    m_area->setFieldOfView(field);
    m_area->setMaxRange(6000);
    m_area->setRegionCount(3);
    m_area->setContent(kThreeRegions, {QStringLiteral("Area")});
}

void TestAreaPathView::drawsEveryRegion()
{
    AreaPathView view;
    view.setArea(m_area.data());

    QCOMPARE(view.path(), QPainterPath());
    QCOMPARE(view.regionItems().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QGraphicsPathItem* item = view.regionItems().at(i);
        QCOMPARE(item->parentItem(), &view);
        QCOMPARE(item->path(), m_area->at(i)->path());
        QCOMPARE(item->brush().color().rgb(), m_area->at(i)->color().rgb());
        QCOMPARE(view.regionItems().at(i)->region(), m_area->at(i).data());
    }

    // An edit of the area is drawn.
    m_area->setContent(QStringLiteral("Area=1\nType=3:Points=0,200|0,900|900,900\nType=3\nType=3"),
                       {QStringLiteral("Area")});
    QCOMPARE(view.regionItems().at(0)->path(), m_area->at(0)->path());
}

void TestAreaPathView::sameAreaAgainKeepsTheChildren()
{
    AreaPathView view;
    view.setArea(m_area.data());
    const QVector<RegionPathView*> items = view.regionItems();

    view.setArea(m_area.data());

    QCOMPARE(view.regionItems(), items);
}

void TestAreaPathView::followsTheRegionCount()
{
    AreaPathView view;
    view.setArea(m_area.data());
    const QVector<RegionPathView*> items = view.regionItems();

    m_area->setRegionCount(4);
    QCOMPARE(view.regionItems().size(), 4);
    QCOMPARE(view.regionItems().mid(0, 3), items);

    const QPointer<RegionPathView> dropped = view.regionItems().at(3);
    m_area->setRegionCount(1);
    QCOMPARE(view.regionItems(), items.mid(0, 1));
    // Still there right after the area's signal, but no longer drawn.
    QVERIFY(dropped);
    QVERIFY(!dropped->isVisible());
    // The dropped drawings go once the area's signal is over, not inside it.
    QTRY_COMPARE(view.childItems().size(), 1);
}

void TestAreaPathView::activeLook()
{
    AreaPathView view;
    view.setArea(m_area.data());

    view.setActive(true);
    QGraphicsPathItem* item = view.regionItems().at(2);
    QCOMPARE(item->pen().style(), Qt::SolidLine);
    QCOMPARE(item->pen().color(), QColor(Qt::black));
    QVERIFY(item->pen().isCosmetic());
    QCOMPARE(item->brush().color().alpha(), m_area->at(2)->color().alpha());

    // Regions added later are drawn as the area is.
    m_area->setRegionCount(4);
    QCOMPARE(view.regionItems().at(3)->pen().color(), QColor(Qt::black));

    view.setActive(false);
    QCOMPARE(item->pen().style(), Qt::NoPen);
    QCOMPARE(item->brush().color().alpha(), 100);
    QCOMPARE(item->brush().color().rgb(), m_area->at(2)->color().rgb());
}

void TestAreaPathView::noArea()
{
    AreaPathView view;
    view.setArea(nullptr);
    QVERIFY(view.childItems().isEmpty());

    view.setArea(m_area.data());
    view.setArea(nullptr);
    QVERIFY(view.childItems().isEmpty());
    QVERIFY(!view.area());

    // An area that goes away leaves the drawing as it was, and nothing dangling.
    view.setArea(m_area.data());
    m_area.reset();
    QVERIFY(!view.area());
    view.setActive(true);
    QCOMPARE(view.regionItems().size(), 3);
}

void TestAreaPathView::factoryMakesChildren()
{
    QGraphicsPathItem parent;
    AbstractAreaPathView* made = AreaPathView::factory()(&parent);

    QVERIFY(qobject_cast<AreaPathView*>(made));
    QCOMPARE(made->parentItem(), &parent);
}

QTEST_MAIN(TestAreaPathView)
#include "tst_areapathview.moc"
