// The live measurement plot fed with decoded scans: the clamp beyond the range, polygon versus
// dots, the pause, the selection ray, the colours in the user settings file and the popup.
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "platform/userconfiglocation.h"
#include "plot/colorbutton.h"
#include "plot/colorsettingswidget.h"
#include "plot/measurementcolors.h"
#include "plot/measurementplot.h"
#include "plot/measurementplotwidget.h"
#include "plot/qgraphicslinegroup.h"
#include "plot/qgraphicspointgroup.h"
#include "plot/qgraphicspointiem.h"
#include "plotareafixture.h"

namespace {

const double kRoot2 = std::sqrt(2.0);

// Five steps an eighth of a turn apart: right, right ahead, ahead, left ahead, left.
const Converter kGeometry(2, 8, 0, 4, 0, 0, 0);

MeasurementResponse scan(const QVector<int>& ranges, const QVector<int>& levels = {})
{
    MeasurementResponse response(kGeometry, nullptr);
    response.setRanges(ranges);
    response.setLevels(levels);
    response.valid = true;
    return response;
}

/// The polygon of free space through `points`: from the sensor round to the sensor.
QPainterPath freeSpace(const QVector<QPointF>& points)
{
    QPainterPath path;
    path.moveTo(0, 0);
    for (const QPointF& point : points) {
        path.lineTo(point);
    }
    path.lineTo(0, 0);
    return path;
}

/// The vertices of a series' polygon between the sensor at its start and at its end; a vertex
/// that repeats the one before it is not kept by the path.
QVector<QPointF> polygonPoints(const MeasurementPlot* plot)
{
    const QPainterPath path = plot->pathItem()->path();
    QVector<QPointF> points;
    for (int i = 1; i + 1 < path.elementCount(); ++i) {
        points << QPointF(path.elementAt(i));
    }
    return points;
}

/// Where the dots of a series stand that it would show.
QVector<QPointF> dotPositions(const MeasurementPlot* plot)
{
    QVector<QPointF> points;
    for (QGraphicsItem* dot : plot->pointGroup()->childItems()) {
        if (dot->isVisibleTo(plot->pointGroup())) {
            points << dot->pos();
        }
    }
    return points;
}

bool near(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length() < 1e-6;
}

/// The same elements to a micrometre; QPainterPath's own comparison scales its tolerance with
/// the bounding box, which is next to nothing for a path along one axis.
bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.isEmpty() && b.isEmpty()) {
        return true;
    }
    if (a.elementCount() != b.elementCount()) {
        return false;
    }
    for (int i = 0; i < a.elementCount(); ++i) {
        if (a.elementAt(i).type != b.elementAt(i).type ||
            !near(QPointF(a.elementAt(i)), QPointF(b.elementAt(i)))) {
            return false;
        }
    }
    return true;
}

QString colorText(const QString& path, const char* key)
{
    return QSettings(path, QSettings::IniFormat).value(QLatin1String(key)).toString();
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestMeasurementPlotWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsAsPolygonOfDistancesOnly();
    void distancesBeyondTheRange_data();
    void distancesBeyondTheRange();
    void polygonOrDots();
    void partShownAgainKeepsItsPictureUntilTheNextScan();
    void pausedPlotDrawsNothingButReports();
    void levelsGoUnclampedAndHiddenSeriesCostNothing();
    void clearEmptiesBothSeries();
    void selectionRay_data();
    void selectionRay();
    void coloursFromTheSettingsFile_data();
    void coloursFromTheSettingsFile();
    void outsideColourSettersSaveNothing();
    void chosenColourWritesAllFourKeys();
    void destructionSavesTheColours();
    void settingFilePathSignalsOnlyOnChange();
    void areaOpacityIsRelayed();
    void settingsButtonOpensThePopupAboveIt();

private:
    QTemporaryDir m_dir;
};

void TestMeasurementPlotWidget::initTestCase()
{
    // The plot reads and writes the user's settings file; tests keep away from the real one,
    // and from the one of the same test run at the same time from another build tree.
    QVERIFY(m_dir.isValid());
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    QStandardPaths::setTestModeEnabled(true);
}

void TestMeasurementPlotWidget::init()
{
    QFile::remove(userSettingsFilePath());
}

void TestMeasurementPlotWidget::cleanup()
{
    flushDeferredDeletes();
}

void TestMeasurementPlotWidget::startsAsPolygonOfDistancesOnly()
{
    MeasurementPlotWidget plot;
    QVERIFY(plot.isActive());
    QCOMPARE(plot.maxRange(), 0.0);
    QCOMPARE(plot.selectedStep(), -1);
    QVERIFY(!plot.errorRangeAsZero());
    QCOMPARE(plot.settingFilePath(), userSettingsFilePath());
    QVERIFY(plot.rangesPlot()->isVisible());
    QVERIFY(!plot.levelsPlot()->isVisible());
    for (MeasurementPlot* series : {plot.rangesPlot(), plot.levelsPlot()}) {
        QVERIFY(series->pathItem()->isVisibleTo(series));
        QVERIFY(!series->pointGroup()->isVisibleTo(series));
        QVERIFY(!series->lineGroup()->isVisibleTo(series));
        QCOMPARE(series->sensorRotation(), 0.0);
        QCOMPARE(series->parentItem(), plot.itemGroup());
    }
    // The ray lies above both series.
    QCOMPARE(plot.itemGroup()->childItems().constLast(), plot.selectionLine());
    QVERIFY(plot.colorSettings()->windowFlags().testFlag(Qt::Popup));
    QVERIFY(plot.colorSettings()->isHidden());

    // A missing settings file gives the default colours.
    const MeasurementColors defaults = defaultMeasurementColors();
    QCOMPARE(defaults.rangeLine, QColor(0, 127, 0));
    QCOMPARE(defaults.rangeFill, QColor(0, 255, 0, 64));
    QCOMPARE(defaults.levelLine, QColor(127, 0, 127));
    QCOMPARE(defaults.levelFill, QColor(255, 0, 255, 64));
    QCOMPARE(plot.rangesPlot()->pathItem()->pen().color(), defaults.rangeLine);
    QCOMPARE(plot.rangesPlot()->pathItem()->brush().color(), defaults.rangeFill);
    QCOMPARE(plot.levelsPlot()->pathItem()->pen().color(), defaults.levelLine);
    QCOMPARE(plot.colorSettings()->levelFillColor(), defaults.levelFill);
}

void TestMeasurementPlotWidget::distancesBeyondTheRange_data()
{
    QTest::addColumn<double>("maxRange");
    QTest::addColumn<bool>("errorAsZero");
    QTest::addColumn<QVector<int>>("ranges");
    QTest::addColumn<QVector<QPointF>>("drawn");

    const QVector<int> aroundTenMetres = {10000, 10001, 0, 20000, 9999};
    QTest::newRow("at and past 10 m") << 10000.0 << false << aroundTenMetres
                                      << QVector<QPointF>{{0, -10000},
                                                          {10100 / kRoot2, -10100 / kRoot2},
                                                          {0, 0},
                                                          {10100 / kRoot2, 10100 / kRoot2},
                                                          {0, 9999}};
    QTest::newRow("at and past 10 m, errors at the sensor")
        << 10000.0 << true << aroundTenMetres
        << QVector<QPointF>{{0, -10000}, {0, 0}, {0, 0}, {0, 0}, {0, 9999}};
    QTest::newRow("no sensor information yet")
        << 0.0 << false << QVector<int>{50, 0, 3000, 1, 6000}
        << QVector<QPointF>{{0, -100}, {0, 0}, {100, 0}, {100 / kRoot2, 100 / kRoot2}, {0, 100}};
    QTest::newRow("no sensor information yet, errors at the sensor")
        << 0.0 << true << QVector<int>{50, 0, 3000, 1, 6000} << QVector<QPointF>(5, QPointF(0, 0));
}

void TestMeasurementPlotWidget::distancesBeyondTheRange()
{
    QFETCH(double, maxRange);
    QFETCH(bool, errorAsZero);
    QFETCH(QVector<int>, ranges);
    QFETCH(QVector<QPointF>, drawn);

    MeasurementPlotWidget plot;
    plot.setMaxRange(maxRange);
    plot.setErrorRangeAsZero(errorAsZero);
    plot.setPointsVisible(true);
    plot.updateMeasurement(scan(ranges));

    const QVector<QPointF> dots = dotPositions(plot.rangesPlot());
    QCOMPARE(dots.size(), drawn.size());
    for (int i = 0; i < drawn.size(); ++i) {
        QVERIFY2(
            near(dots[i], drawn[i]),
            qPrintable(
                QStringLiteral("step %1 drawn at %2,%3").arg(i).arg(dots[i].x()).arg(dots[i].y())));
    }
    QVERIFY(samePath(plot.rangesPlot()->pathItem()->path(), freeSpace(drawn)));
}

void TestMeasurementPlotWidget::polygonOrDots()
{
    MeasurementPlotWidget plot;
    plot.setMaxRange(5000);
    plot.updateMeasurement(scan({1000, 1000, 1000, 1000, 1000}));
    const QPainterPath polygon = plot.rangesPlot()->pathItem()->path();

    plot.setPlotPlygonOrPoint(false);
    plot.updateMeasurement(scan({2000, 2000, 2000, 2000, 2000}));

    MeasurementPlot* ranges = plot.rangesPlot();
    QVERIFY(!ranges->pathItem()->isVisible());
    QVERIFY(ranges->pointGroup()->isVisible());
    QVERIFY(ranges->lineGroup()->isVisible());
    QCOMPARE(ranges->pathItem()->path(), polygon);
    QCOMPARE(dotPositions(ranges).size(), 5);
    QVERIFY(near(dotPositions(ranges).at(2), QPointF(2000, 0)));
    const auto rays = ranges->lineGroup()->childItems();
    QCOMPARE(rays.size(), 5);
    QCOMPARE(static_cast<QGraphicsLineItem*>(rays.at(2))->line().p1(), QPointF(0, 0));
    QVERIFY(near(static_cast<QGraphicsLineItem*>(rays.at(2))->line().p2(), QPointF(2000, 0)));
    QVERIFY(!plot.levelsPlot()->pathItem()->isVisibleTo(plot.levelsPlot()));
    QVERIFY(plot.levelsPlot()->pointGroup()->isVisibleTo(plot.levelsPlot()));
    QVERIFY(plot.levelsPlot()->lineGroup()->isVisibleTo(plot.levelsPlot()));
}

void TestMeasurementPlotWidget::partShownAgainKeepsItsPictureUntilTheNextScan()
{
    MeasurementPlotWidget plot;
    plot.setMaxRange(5000);
    plot.updateMeasurement(scan({1000, 1000, 1000, 1000, 1000}));
    const QPainterPath first = plot.rangesPlot()->pathItem()->path();
    plot.setPlotPlygonOrPoint(false);
    plot.updateMeasurement(scan({2000, 2000, 2000, 2000, 2000}));

    plot.setPlotPlygonOrPoint(true);
    QVERIFY(plot.rangesPlot()->pathItem()->isVisible());
    QCOMPARE(plot.rangesPlot()->pathItem()->path(), first);
    QVERIFY(!plot.rangesPlot()->pointGroup()->isVisible());

    plot.updateMeasurement(scan({3000, 3000, 3000, 3000, 3000}));
    QVERIFY(near(polygonPoints(plot.rangesPlot()).at(2), QPointF(3000, 0)));
    // The hidden dots stay where the last scan shown as dots put them.
    QVERIFY(near(dotPositions(plot.rangesPlot()).at(2), QPointF(2000, 0)));
}

void TestMeasurementPlotWidget::pausedPlotDrawsNothingButReports()
{
    MeasurementPlotWidget plot;
    plot.setMaxRange(5000);
    QSignalSpy active(&plot, &MeasurementPlotWidget::isActiveChanged);
    QSignalSpy performance(
        &plot, qOverload<const QString&, qlonglong>(&MeasurementPlotWidget::performance));
    plot.updateMeasurement(scan({1000, 1000, 1000, 1000, 1000}));
    const QPainterPath drawn = plot.rangesPlot()->pathItem()->path();

    plot.setActive(true);
    QCOMPARE(active.count(), 0);
    plot.setActive(false);
    plot.setActive(false);
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), false);

    plot.updateMeasurement(scan({2000, 2000, 2000, 2000, 2000}));
    QCOMPARE(plot.rangesPlot()->pathItem()->path(), drawn);
    QCOMPARE(performance.count(), 2);
    for (const QVariantList& report : performance) {
        QCOMPARE(report.at(0).toString(), QStringLiteral("Meas Plot update"));
        QVERIFY(report.at(1).toLongLong() >= 0);
    }

    plot.setActive(true);
    plot.updateMeasurement(scan({2000, 2000, 2000, 2000, 2000}));
    QVERIFY(near(polygonPoints(plot.rangesPlot()).at(2), QPointF(2000, 0)));
}

void TestMeasurementPlotWidget::levelsGoUnclampedAndHiddenSeriesCostNothing()
{
    MeasurementPlotWidget plot;
    plot.setMaxRange(1000);
    plot.setLevelsVisible(true);
    plot.setRangesVisible(false);
    plot.updateMeasurement(scan({500, 500, 500, 500, 500}, {100, 200, 3000, 400, 500}));

    QVERIFY(plot.rangesPlot()->pathItem()->path().isEmpty());
    const QVector<QPointF> levels = polygonPoints(plot.levelsPlot());
    QCOMPARE(levels.size(), 5);
    // A level past the range is no error: it is drawn where it is.
    QVERIFY(near(levels.at(2), QPointF(3000, 0)));
    QVERIFY(near(levels.at(4), QPointF(0, 500)));
}

void TestMeasurementPlotWidget::clearEmptiesBothSeries()
{
    MeasurementPlotWidget plot;
    plot.setMaxRange(5000);
    plot.setLevelsVisible(true);
    plot.setPlotPlygonOrPoint(false);
    plot.updateMeasurement(scan({1000, 1000, 1000, 1000, 1000}, {9, 9, 9, 9, 9}));
    plot.setPlotPlygonOrPoint(true);
    plot.updateMeasurement(scan({1000, 1000, 1000, 1000, 1000}, {9, 9, 9, 9, 9}));

    plot.clear();
    for (MeasurementPlot* series : {plot.rangesPlot(), plot.levelsPlot()}) {
        QVERIFY(series->pathItem()->path().isEmpty());
        for (QGraphicsItem* item :
             series->pointGroup()->childItems() + series->lineGroup()->childItems()) {
            QVERIFY(!item->isVisibleTo(series));
        }
    }
}

void TestMeasurementPlotWidget::selectionRay_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("end");
    const double length = 10000 * kRoot2;
    QTest::newRow("left") << 90.0 << QPointF(0, length);
    QTest::newRow("ahead") << 0.0 << QPointF(length, 0);
    QTest::newRow("right ahead") << -45.0 << QPointF(10000, -10000);
}

void TestMeasurementPlotWidget::selectionRay()
{
    QFETCH(double, angle);
    QFETCH(QPointF, end);
    MeasurementPlotWidget plot;
    plot.setMaxRange(10000);
    plot.setSelection(angle, 270);
    const QLineF ray = plot.selectionLine()->line();
    QCOMPARE(ray.p1(), QPointF(0, 0));
    QVERIFY2(QLineF(ray.p2(), end).length() < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(ray.p2().x()).arg(ray.p2().y())));
    QCOMPARE(plot.selectedStep(), 270);

    const QPen pen = plot.selectionLine()->pen();
    QCOMPARE(pen.color(), QColor(0, 0, 255, 130));
    QCOMPARE(pen.width(), 3);
    QVERIFY(pen.isCosmetic());
    plot.setSelectionVisible(false);
    QVERIFY(!plot.selectionLine()->isVisible());
}

void TestMeasurementPlotWidget::coloursFromTheSettingsFile_data()
{
    QTest::addColumn<QString>("rangeLineText");
    QTest::addColumn<QColor>("rangeLine");
    QTest::addColumn<QColor>("rangeFill");

    QTest::newRow("stored") << "#80102030" << QColor(0x10, 0x20, 0x30, 0x80)
                            << QColor(0x11, 0x22, 0x33, 0x44);
    QTest::newRow("unreadable colour text")
        << "#nonsense" << QColor(0, 127, 0) << QColor(0x11, 0x22, 0x33, 0x44);
    QTest::newRow("empty colour text") << "" << QColor(0, 127, 0) << QColor(0x11, 0x22, 0x33, 0x44);
}

void TestMeasurementPlotWidget::coloursFromTheSettingsFile()
{
    QFETCH(QString, rangeLineText);
    QFETCH(QColor, rangeLine);
    QFETCH(QColor, rangeFill);

    const QString path = m_dir.filePath(QStringLiteral("stored.ini"));
    QFile::remove(path);
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("settings/RangeLineColor"), rangeLineText);
        settings.setValue(QStringLiteral("settings/RangeFillColor"), QStringLiteral("#44112233"));
    }

    MeasurementPlotWidget plot;
    plot.setSettingFilePath(path);
    QCOMPARE(plot.rangesPlot()->pathItem()->pen().color(), rangeLine);
    QCOMPARE(plot.rangesPlot()->pointGroup()->color(), rangeLine);
    QCOMPARE(plot.rangesPlot()->lineGroup()->color(), rangeLine);
    QCOMPARE(plot.colorSettings()->rangeLineColor(), rangeLine);
    QCOMPARE(plot.rangesPlot()->pathItem()->brush().color(), rangeFill);
    QCOMPARE(plot.colorSettings()->rangeFillColor(), rangeFill);
    // Keys the file lacks take their defaults.
    QCOMPARE(plot.levelsPlot()->pathItem()->pen().color(), QColor(127, 0, 127));
    QCOMPARE(plot.levelsPlot()->pathItem()->brush().color(), QColor(255, 0, 255, 64));
}

void TestMeasurementPlotWidget::outsideColourSettersSaveNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("untouched.ini"));
    QFile::remove(path);
    MeasurementPlotWidget plot;
    plot.setSettingFilePath(path);
    plot.setRangesLineColor(QColor(1, 2, 3));
    plot.setLevelsFillColor(QColor(4, 5, 6, 7));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(plot.colorSettings()->rangeLineColor(), QColor(1, 2, 3));
    QCOMPARE(plot.levelsPlot()->pathItem()->brush().color(), QColor(4, 5, 6, 7));
}

void TestMeasurementPlotWidget::chosenColourWritesAllFourKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("chosen.ini"));
    QFile::remove(path);
    ScriptedUserDialogs dialogs;
    MeasurementPlotWidget plot;
    plot.setSettingFilePath(path);
    plot.setDialogs(&dialogs);
    const QColor chosen(0x12, 0x34, 0x56, 0x78);
    dialogs.answerColor(chosen);

    plot.colorSettings()->findChild<ColorButton*>(QStringLiteral("levelLineColor"))->click();

    QCOMPARE(plot.levelsPlot()->pathItem()->pen().color(), chosen);
    QCOMPARE(plot.levelsPlot()->pointGroup()->color(), chosen);
    QCOMPARE(colorText(path, "settings/LevelLineColor"), QStringLiteral("#78123456"));
    QCOMPARE(colorText(path, "settings/RangeLineColor"), QStringLiteral("#ff007f00"));
    QCOMPARE(colorText(path, "settings/RangeFillColor"), QStringLiteral("#4000ff00"));
    QCOMPARE(colorText(path, "settings/LevelFillColor"), QStringLiteral("#40ff00ff"));
    // Read back as the next start would.
    QCOMPARE(loadMeasurementColors(path).levelLine, chosen);
}

void TestMeasurementPlotWidget::destructionSavesTheColours()
{
    // The user settings file itself, in the tests' own place.
    const QString path = userSettingsFilePath();
    QVERIFY(!QFile::exists(path));
    QPointer<ColorSettingsWidget> popup;
    {
        MeasurementPlotWidget plot;
        popup = plot.colorSettings();
        plot.setRangesFillColor(QColor(9, 8, 7, 6));
    }
    QCOMPARE(colorText(path, "settings/RangeFillColor"), QStringLiteral("#06090807"));
    QCOMPARE(colorText(path, "settings/LevelLineColor"), QStringLiteral("#ff7f007f"));
    QVERIFY(popup);
    flushDeferredDeletes();
    QVERIFY(!popup);

    // The next start draws with what was saved.
    MeasurementPlotWidget next;
    QCOMPARE(next.rangesPlot()->pathItem()->brush().color(), QColor(9, 8, 7, 6));
}

void TestMeasurementPlotWidget::settingFilePathSignalsOnlyOnChange()
{
    MeasurementPlotWidget plot;
    QSignalSpy changed(&plot, &MeasurementPlotWidget::settingFilePathChanged);
    plot.setSettingFilePath(plot.settingFilePath());
    QCOMPARE(changed.count(), 0);
    const QString path = m_dir.filePath(QStringLiteral("other.ini"));
    plot.setSettingFilePath(path);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), path);
    QCOMPARE(plot.property("settingFilePath").toString(), path);
}

void TestMeasurementPlotWidget::areaOpacityIsRelayed()
{
    MeasurementPlotWidget plot;
    QSignalSpy opacity(&plot, &MeasurementPlotWidget::areaOpacityChanged);
    plot.setAreaOpacity(0);
    QCOMPARE(opacity.count(), 0);
    plot.setAreaOpacity(40);
    plot.setAreaOpacity(40);
    QCOMPARE(opacity.count(), 1);
    QCOMPARE(opacity.at(0).at(0).toInt(), 40);
    QCOMPARE(plot.areaOpacity(), 40);
}

void TestMeasurementPlotWidget::settingsButtonOpensThePopupAboveIt()
{
    PlotArea area;
    MeasurementPlotWidget plot;
    plot.setSettingsButton(nullptr);
    plot.setSettingsButton(area.panel.settingsButton());
    QToolButton* button = area.panel.settingsButton();
    QVERIFY(button->isVisible());

    button->click();

    ColorSettingsWidget* popup = plot.colorSettings();
    QVERIFY(popup->isVisible());
    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    QCOMPARE(popup->geometry().bottom() + 1, buttonRect.top());
    QCOMPARE(popup->geometry().right(), buttonRect.right());
    popup->close();
}

QTEST_MAIN(TestMeasurementPlotWidget)
#include "tst_measurementplotwidget.moc"
