// Pictures of regions with their handles on the plot at two zoom levels, to be looked at, and
// the hatching of an excluded region measured on the screen at both levels.
#include <QImage>
#include <QtTest>
#include <algorithm>

#include "editor/areapathview.h"
#include "plothandlesfixture.h"
#include "support/screenshot.h"

namespace {

const QString kPolygon = QStringLiteral(
    "Area=1\nType=3:Points=-1500,1000|-2200,2600|-600,4200|1500,3600|1800,1200|300,1800");
const QString kExcluded = QStringLiteral(
    "Area=1\nType=3:Points=-2500,500|-2500,5000|2500,5000|2500,500\n"
    "Type=67:Points=-1500,1000|-1500,4000|1500,4000|1500,1000");
const QString kSectioned =
    QStringLiteral("Area=1\nType=34:Sections=0,1500|0,2500|0,3500:Points=-1500,800|1500,4500");

/// Distances in pixels between the starts of successive dark runs along a row of the image,
/// `reach` pixels either side of `centre`.
QVector<int> hatchSpacings(const QImage& image, QPoint centre, int reach)
{
    QVector<int> lightness;
    for (int x = centre.x() - reach; x <= centre.x() + reach; ++x) {
        lightness.append(image.pixelColor(x, centre.y()).lightness());
    }
    const auto [low, high] = std::minmax_element(lightness.cbegin(), lightness.cend());
    const int threshold = (*low + *high) / 2;
    QVector<int> starts;
    for (int i = 1; i < lightness.size(); ++i) {
        if (lightness.at(i) < threshold && lightness.at(i - 1) >= threshold) {
            starts.append(i);
        }
    }
    QVector<int> spacings;
    for (int i = 1; i < starts.size(); ++i) {
        spacings.append(starts.at(i) - starts.at(i - 1));
    }
    std::sort(spacings.begin(), spacings.end());
    return spacings;
}

}  // namespace

class TestRegionPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void hatchingKeepsItsSpacing();
};

void TestRegionPictures::pictures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("regionIndex");
    QTest::addColumn<QString>("name");
    QTest::newRow("polygon") << kPolygon << 0 << "region_handles_polygon";
    QTest::newRow("excluded") << kExcluded << 1 << "region_handles_excluded";
    QTest::newRow("sectioned") << kSectioned << 0 << "region_handles_sectioned";
}

void TestRegionPictures::pictures()
{
    QFETCH(QString, text);
    QFETCH(int, regionIndex);
    QFETCH(QString, name);
    RegionArea area(text);
    RegionObject* region = area.region(regionIndex);
    // Shifted, so that the centre handle and its guide line show.
    if (region->vertexCount() <= 30 && !region->isDependencyType()) {
        region->setCenter(QPoint(300, -200));
    }
    // The whole area as the view layers draw it, under the handles of the region edited.
    PlotHandles fixture(region);
    AreaPathView layer;
    layer.setArea(area.area.data());
    fixture.plot.panel.addItem(&layer, PlotAreaForm::AreaItemType);
    layer.stackBefore(&fixture.path);
    fixture.points.selectControl(1);

    QVERIFY(
        !saveScreenshots(&fixture.plot.panel, name + QStringLiteral("_fit")).contains(QString()));
    for (int i = 0; i < 4; ++i) {
        fixture.plot.panel.zoomIn();
    }
    fixture.plot.view().centerOn(fixture.path.sceneBoundingRect().center());
    QVERIFY(!saveScreenshots(&fixture.plot.panel, name + QStringLiteral("_zoomed"))
                 .contains(QString()));
    fixture.plot.panel.removeItem(&layer);
}

void TestRegionPictures::hatchingKeepsItsSpacing()
{
    RegionArea area(kExcluded);
    PlotHandles fixture(area.region(1));
    fixture.path.setActive(false);

    QVector<int> medians;
    QVector<double> widths;
    for (int zoom = 0; zoom < 2; ++zoom) {
        if (zoom > 0) {
            for (int i = 0; i < 3; ++i) {
                fixture.plot.panel.zoomIn();
            }
        }
        const QRectF bounds = fixture.path.sceneBoundingRect();
        fixture.plot.view().centerOn(bounds.center());
        const QImage image = fixture.viewport()->grab().toImage();
        const QVector<int> spacings =
            hatchSpacings(image, fixture.plot.view().mapFromScene(bounds.center()), 50);
        QVERIFY2(spacings.size() >= 3, qPrintable(QString::number(spacings.size())));
        medians.append(spacings.at(spacings.size() / 2));
        widths.append(fixture.plot.view().mapFromScene(bounds).boundingRect().width());
    }

    QVERIFY2(widths.at(1) > 1.5 * widths.at(0),
             qPrintable(QStringLiteral("%1 %2").arg(widths.at(0)).arg(widths.at(1))));
    // Twice the standard pattern, whatever the zoom.
    QVERIFY2(qAbs(medians.at(0) - medians.at(1)) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(medians.at(0)).arg(medians.at(1))));
    QVERIFY2(medians.at(0) >= 12 && medians.at(0) <= 20,
             qPrintable(QString::number(medians.at(0))));
}

QTEST_MAIN(TestRegionPictures)
#include "tst_regionpictures.moc"
