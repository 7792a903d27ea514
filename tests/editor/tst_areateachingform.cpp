// The teaching form driven headless with scans the emulator streamed: the Teach button's run,
// its stop retry and abort, the throttle, the points table under a turned plot, the region
// type, the start-up settings, and pictures of the form beside a plot with its preview.
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "editor/areateachingform.h"
#include "editor/controlstablemodel.h"
#include "editor/mergingmethodwidget.h"
#include "editor/stepteachingmethod.h"
#include "editor/teachingmethodwidget.h"
#include "editor/teachingpointsmodel.h"
#include "editorregions.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/streamedscans.h"

namespace {

constexpr int kWait = 10000;
constexpr int kScans = 6;

/// The form with its two plot items, paced by a clock the test moves: each reading of the
/// clock costs `tick` milliseconds, so a processed scan "takes" one tick.
struct TeachingRig
{
    TeachingRig()
    {
        form.setThrottleClock([this] {
            const qint64 t = now;
            now += tick;
            return t;
        });
        form.setStopRetryInterval(10);
        form.setRegion(&region);
        form.setPath(&preview);
        form.setMaxRange(6000);
        // A rectangle from behind the sensor to past the front wall.
        region.itemMoved(0, QPointF(-500, -1000));
        region.itemMoved(2, QPointF(4500, 1000));
    }

    template <typename T>
    T* child(const char* name) const
    {
        return form.findChild<T*>(QLatin1String(name));
    }

    QToolButton* teachButton() const { return child<QToolButton>("teachingButton"); }
    void press() const { QTest::mousePress(teachButton(), Qt::LeftButton); }
    void release() const { QTest::mouseRelease(teachButton(), Qt::LeftButton); }
    QTimer* retryTimer() const { return child<QTimer>("stopRetry"); }
    /// Offers a scan when the clock shows `at`.
    void offer(const MeasurementResponse& scan, qint64 at)
    {
        now = at;
        form.setMeasurement(scan, QPointF(0, 0));
    }
    void selectMerge(const QString& title) const
    {
        QComboBox* combo = child<MergingMethodWidget>("merginMethod")->comboBox();
        combo->setCurrentIndex(combo->findText(title));
    }

    qint64 now = 1000;
    qint64 tick = 1;
    QGraphicsResizableItem region;
    QGraphicsSelectablePathItem preview;
    AreaTeachingForm form;
};

}  // namespace

class TestAreaTeachingForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void releaseAfterAScanHandsOutTheOutline();
    void releaseBeforeTheFirstScanRetriesUntilOneIsMerged();
    void twoPointsOrFewerEndWithoutResult();
    void abortEndsARunWithoutResult();
    void resetKeepsTheRunGoing();
    void scansFasterThanTheThrottleAreDropped();
    void pointsTableFollowsTheTurnedPlot_data();
    void pointsTableFollowsTheTurnedPlot();
    void cornersWholeAtTheLeastWidth_data();
    void cornersWholeAtTheLeastWidth();
    void typeTogglesRectangleAndPolygon();
    void settingsNarrowBothChoosers();
    void pictures_data();
    void pictures();

private:
    EmulatorDevice m_sensor;
    QVector<MeasurementResponse> m_scans;
    MeasurementResponse m_twoSteps;
};

void TestAreaTeachingForm::initTestCase()
{
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
    QVERIFY(m_sensor.device().getInformation(false)->isValid());
    m_scans = streamScans(m_sensor, kScans);
    QCOMPARE(m_scans.size(), kScans);
    QVERIFY(m_scans.first().ranges().size() > 100);
    // A scan of only two steps: what a sensor would send for a two-step window.
    m_twoSteps = m_scans.first();
    m_twoSteps.setRanges(m_scans.first().ranges().mid(540, 2));
}

void TestAreaTeachingForm::releaseAfterAScanHandsOutTheOutline()
{
    TeachingRig rig;
    QSignalSpy started(&rig.form, &AreaTeachingForm::started);
    QSignalSpy stopped(&rig.form, &AreaTeachingForm::stoped);
    QSignalSpy ready(&rig.form, &AreaTeachingForm::dataReady);
    rig.press();
    QCOMPARE(started.count(), 1);
    QVERIFY(rig.form.isTeaching());
    QVERIFY(rig.region.isVisible());
    QVERIFY(rig.preview.isVisible());
    for (int i = 0; i < 3; ++i) {
        rig.offer(m_scans.at(i), 2000 + 100 * i);
    }
    QVERIFY(!rig.preview.path().isEmpty());
    rig.release();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(ready.count(), 1);
    const auto outline = ready.first().first().value<QVector<QPointF>>();
    QCOMPARE(outline.size(), m_scans.first().ranges().size());
    // Every taught point lies within the teaching rectangle (a millimetre of slack for the
    // crossing arithmetic).
    const QRectF rect = rig.region.polygon().boundingRect().adjusted(-1, -1, 1, 1);
    for (const QPointF& point : outline) {
        QVERIFY2(rect.contains(point), qPrintable(QString("%1 %2").arg(point.x()).arg(point.y())));
    }
    QVERIFY(!rig.form.isTeaching());
    QVERIFY(!rig.region.isVisible());
    QVERIFY(!rig.preview.isVisible());
}

void TestAreaTeachingForm::releaseBeforeTheFirstScanRetriesUntilOneIsMerged()
{
    TeachingRig rig;
    QSignalSpy stopped(&rig.form, &AreaTeachingForm::stoped);
    QSignalSpy ready(&rig.form, &AreaTeachingForm::dataReady);
    rig.press();
    rig.release();
    QVERIFY(rig.form.isTeaching());
    QVERIFY(rig.retryTimer());
    QSignalSpy retries(rig.retryTimer(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(retries.count() >= 2, kWait);
    QVERIFY(rig.form.isTeaching());
    QCOMPARE(stopped.count(), 0);

    rig.offer(m_scans.first(), 5000);
    QVERIFY(ready.wait(kWait));
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!rig.form.isTeaching());
    QVERIFY(!rig.retryTimer()->isActive());
}

void TestAreaTeachingForm::twoPointsOrFewerEndWithoutResult()
{
    TeachingRig rig;
    QSignalSpy stopped(&rig.form, &AreaTeachingForm::stoped);
    QSignalSpy ready(&rig.form, &AreaTeachingForm::dataReady);
    rig.press();
    rig.offer(m_twoSteps, 2000);
    rig.release();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(ready.count(), 0);
    QVERIFY(!rig.form.isTeaching());
    QVERIFY(!rig.retryTimer()->isActive());
}

void TestAreaTeachingForm::abortEndsARunWithoutResult()
{
    TeachingRig rig;
    QSignalSpy stopped(&rig.form, &AreaTeachingForm::stoped);
    QSignalSpy ready(&rig.form, &AreaTeachingForm::dataReady);
    rig.form.setStopRetryInterval(60000);
    rig.press();
    rig.release();
    QVERIFY(rig.retryTimer()->isActive());

    rig.form.abort();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!rig.form.isTeaching());
    QVERIFY(!rig.retryTimer()->isActive());
    QVERIFY(!rig.region.isVisible());
    QVERIFY(!rig.preview.isVisible());

    // Regression: a scan after the region was given up used to finish the run and hand its
    // outline to whatever region the view showed by then.
    rig.offer(m_scans.first(), 9000);
    QVERIFY(rig.preview.path().isEmpty());
    rig.form.abort();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(ready.count(), 0);
}

void TestAreaTeachingForm::resetKeepsTheRunGoing()
{
    TeachingRig rig;
    QSignalSpy ready(&rig.form, &AreaTeachingForm::dataReady);
    rig.press();
    rig.offer(m_scans.first(), 2000);
    rig.form.reset();
    QVERIFY(rig.form.isTeaching());
    QVERIFY(!rig.region.isVisible());
    rig.release();
    QCOMPARE(ready.count(), 1);
}

void TestAreaTeachingForm::scansFasterThanTheThrottleAreDropped()
{
    TeachingRig rig;
    rig.selectMerge(QStringLiteral("None"));
    rig.tick = 10;
    rig.press();
    // Processing takes 10 ms on this clock, so the next scan is due more than 15 ms after the
    // first one started.
    rig.offer(m_scans.at(0), 2000);
    const QPainterPath first = rig.preview.path();
    QVERIFY(!first.isEmpty());
    rig.offer(m_scans.at(1), 2012);
    rig.offer(m_scans.at(2), 2015);
    QCOMPARE(rig.preview.path(), first);
    rig.offer(m_scans.at(3), 2016);
    const QPainterPath fourth = rig.preview.path();
    QVERIFY(fourth != first);
    // Dropped, not queued: nothing of the second or third scan arrives later.
    QCoreApplication::processEvents();
    QCOMPARE(rig.preview.path(), fourth);
}

void TestAreaTeachingForm::pointsTableFollowsTheTurnedPlot_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("typed");
    QTest::newRow("X, as mounted") << 0.0 << false << 0 << 1234;
    QTest::newRow("X, turned") << 90.0 << false << 0 << 1234;
    QTest::newRow("Y, turned") << 90.0 << false << 1 << -777;
    QTest::newRow("X, turned and mirrored") << 90.0 << true << 0 << -321;
    QTest::newRow("Y, turned by 30 degrees and mirrored") << 30.0 << true << 1 << 2500;
}

void TestAreaTeachingForm::pointsTableFollowsTheTurnedPlot()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(int, column);
    QFETCH(int, typed);

    ScriptedUserDialogs dialogs;
    PlotAreaForm plot;
    plot.setDialogs(&dialogs);
    TeachingRig rig;
    rig.child<QToolButton>("selectionType")->click();  // polygon: every row its own vertex
    rig.form.setPlotter(&plot);
    plot.setSensorRotation(rotation);
    plot.setSensorFlipped(flipped);
    TeachingPointsModel* model = rig.form.pointsModel();
    QCOMPARE(model->rowCount(), rig.region.polygon().size());
    // The table beside it shows the same corner of a region at the same place: the teaching
    // table showed X ahead and Y to the left, the coordinates table X right and Y ahead.
    const int row = 2;
    const QPoint corner = rig.region.polygon().at(row).toPoint();
    QCOMPARE(corner, QPoint(4500, 1000));
    const auto region = makeRegion(RegionType::PolygonType, {corner});
    ControlsTableModel coordinates;
    coordinates.setRegion(region.data());
    coordinates.setRotation(rotation);
    coordinates.setFlipped(flipped);
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(model->data(model->index(row, c)), coordinates.data(coordinates.index(0, c + 1)));
    }
    QCOMPARE(model->headerData(0, Qt::Horizontal), coordinates.headerData(1, Qt::Horizontal));
    QCOMPARE(model->headerData(1, Qt::Horizontal), coordinates.headerData(2, Qt::Horizontal));
    if (rotation == 0.0 && !flipped) {
        // As mounted: 1000 mm to the left, 4500 mm ahead.
        QCOMPARE(model->data(model->index(row, 0)).toInt(), -1000);
        QCOMPARE(model->data(model->index(row, 1)).toInt(), 4500);
    }

    const int other = model->data(model->index(row, 1 - column)).toInt();
    QVERIFY(model->setData(model->index(row, column), typed));
    QVERIFY(qAbs(model->data(model->index(row, column)).toInt() - typed) <= 1);
    QVERIFY(qAbs(model->data(model->index(row, 1 - column)).toInt() - other) <= 1);
}

void TestAreaTeachingForm::cornersWholeAtTheLeastWidth_data()
{
    QTest::addColumn<QString>("language");

    QTest::newRow("English") << "en";
    QTest::newRow("Japanese") << "ja";
}

// The last column kept the width it was built with beside the stretched one, past the table's
// edge in a narrow edition dock: "-1500" showed as "-15" and "Y [mm]" was cut.
void TestAreaTeachingForm::cornersWholeAtTheLeastWidth()
{
    QFETCH(QString, language);
    std::unique_ptr<JapaneseCatalogue> catalogue;
    if (language == QLatin1String("ja")) {
        catalogue = std::make_unique<JapaneseCatalogue>();
        QVERIFY(catalogue->isInstalled());
    }

    QGraphicsResizableItem region;
    QGraphicsSelectablePathItem preview;
    AreaTeachingForm form;
    form.setRegion(&region);
    form.setPath(&preview);
    form.setMaxRange(30000);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Drawn on the plot once the page shows: far behind and to the left of the sensor.
    region.itemMoved(0, QPointF(-25500, -21500));
    region.itemMoved(2, QPointF(-1500, -1500));
    QApplication::processEvents();
    form.resize(form.minimumSizeHint());
    settleLayouts();

    auto* table = form.findChild<QTableView*>("pointsTable");
    const QAbstractItemView* view = table;
    const QHeaderView* header = table->horizontalHeader();
    QCOMPARE(header->count(), 2);
    for (int column = 0; column < header->count(); ++column) {
        const int needed = qMax(header->sectionSizeHint(column), view->sizeHintForColumn(column));
        QVERIFY2(header->sectionSize(column) >= needed,
                 qPrintable(QStringLiteral("column %1: %2 < %3")
                                .arg(column)
                                .arg(header->sectionSize(column))
                                .arg(needed)));
    }
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
}

void TestAreaTeachingForm::typeTogglesRectangleAndPolygon()
{
    TeachingRig rig;
    QToolButton* type = rig.child<QToolButton>("selectionType");
    QCOMPARE(rig.region.itemShape(), QGraphicsResizableItem::RECTANGLE_SHAPE);
    QCOMPARE(rig.form.pointsModel()->rowCount(), 5);
    type->click();
    QCOMPARE(rig.region.itemShape(), QGraphicsResizableItem::POLYGON_SHAPE);
    QCOMPARE(rig.form.pointsModel()->rowCount(), 4);
    // The button shows the diamond while checked and the rectangle while not.
    const QIcon icon = type->icon();
    QVERIFY(icon.pixmap(20, QIcon::Normal, QIcon::On).toImage() !=
            icon.pixmap(20, QIcon::Normal, QIcon::Off).toImage());
    type->click();
    QCOMPARE(rig.region.itemShape(), QGraphicsResizableItem::RECTANGLE_SHAPE);
}

void TestAreaTeachingForm::settingsNarrowBothChoosers()
{
    TeachingRig rig;
    const QJsonObject settings = QJsonDocument::fromJson(R"({
        "teaching_method": {"methods": ["erosion", "fixed_offset"]},
        "merging_method": {"methods": ["minimum"]}})")
                                     .object();
    rig.form.setSettings(settings);
    QCOMPARE(rig.form.settings(), settings);
    QCOMPARE(rig.child<TeachingMethodWidget>("teachingMethod")->count(), 2);
    QCOMPARE(rig.child<TeachingMethodWidget>("teachingMethod")->comboBox()->currentText(),
             QStringLiteral("Fixed Offset"));
    QCOMPARE(rig.child<MergingMethodWidget>("merginMethod")->comboBox()->currentText(),
             QStringLiteral("Minimum"));
}

void TestAreaTeachingForm::pictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Japanese") << "ja";
}

void TestAreaTeachingForm::pictures()
{
    QFETCH(QString, language);
    std::unique_ptr<JapaneseCatalogue> catalogue;
    if (language == QLatin1String("ja")) {
        catalogue = std::make_unique<JapaneseCatalogue>();
        QVERIFY(catalogue->isInstalled());
    }

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    ScriptedUserDialogs dialogs;
    auto* plot = new PlotAreaForm(&window);
    plot->setDialogs(&dialogs);
    auto* form = new AreaTeachingForm(&window);
    layout->addWidget(plot, 1);
    layout->addWidget(form, 0);
    window.resize(1000, 660);

    auto* region = new QGraphicsResizableItem;
    auto* preview = new QGraphicsSelectablePathItem;
    plot->addItem(region, PlotAreaForm::AreaItemType);
    plot->addItem(preview, PlotAreaForm::AreaItemType);
    form->setPlotter(plot);
    form->setRegion(region);
    form->setPath(preview);
    form->setMaxRange(3000);
    // Takes in the wall behind the sensor, which a fixed offset of 300 mm pulls in.
    region->itemMoved(0, QPointF(-1500, -1000));
    region->itemMoved(2, QPointF(2800, 1000));
    form->findChild<QCheckBox*>("simplify")->setChecked(true);
    form->findChild<StepTeachingMethod*>()->spinBox()->setValue(300);
    QToolButton* teach = form->findChild<QToolButton*>("teachingButton");
    QTest::mousePress(teach, Qt::LeftButton);
    // Every scan due: the picture shows the merge of all of them.
    qint64 now = 0;
    form->setThrottleClock([&now] { return now += 100; });
    for (const MeasurementResponse& scan : qAsConst(m_scans)) {
        form->setMeasurement(scan, QPointF(0, 0));
    }
    region->setHandlesVisible(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    plot->setSensorMaxRange(3000);
    plot->zoomFit();
    QVERIFY(!saveScreenshot(&window, "areateachingform_" + language).isEmpty());
    QTest::mouseRelease(teach, Qt::LeftButton);
    plot->removeItem(region);
    plot->removeItem(preview);
    delete region;
    delete preview;
}

QTEST_MAIN(TestAreaTeachingForm)
#include "tst_areateachingform.moc"
