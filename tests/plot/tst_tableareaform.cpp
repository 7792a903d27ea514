// The data table page: its model under the item-model checker, the view's current cell and
// scroll position across scans, the pause toggle, the font size, row picking and the CSV export
// with its failures.
#include <QAbstractItemModelTester>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "plot/displayframe.h"
#include "plot/tablearea.h"
#include "plot/tableareaform.h"
#include "plot/tablemodel.h"
#include "sensor/kivdevice.h"
#include "support/filesizelimit.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"

namespace {

// Enough rows to scroll and to outgrow the file-size limit below.
constexpr int kSteps = 150;
constexpr int kMaxRange = 6000;

/// A scan of `steps` steps whose distances climb by 10 mm from `first`; levels when asked.
MeasurementResponse scan(int steps, bool withLevels, int first = 100, quint64 timestamp = 1234)
{
    QVector<int> ranges(steps);
    QVector<int> levels;
    for (int i = 0; i < steps; ++i) {
        ranges[i] = first + 10 * i;
    }
    if (withLevels) {
        levels.resize(steps);
        for (int i = 0; i < steps; ++i) {
            levels[i] = 2000 + i;
        }
    }
    MeasurementResponse response;
    response.setRanges(ranges);
    response.setLevels(levels);
    response.timestamp = timestamp;
    response.valid = true;
    return response;
}

/// The panel shown at a dock's size, its model under the checker, its dialogs scripted.
struct TablePage
{
    TablePage()
        : tester(page.table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        page.setDialogs(&dialogs);
        page.resize(300, 400);
        page.show();
    }

    TableArea& table() { return *page.table(); }
    const TableModel& model() { return page.table()->tableModel(); }
    QToolButton& button(const char* name) { return *page.findChild<QToolButton*>(name); }
    QString timestamp() { return page.findChild<QLabel*>("timestampLabel")->text(); }
    QBrush foreground(int row, int column)
    {
        return model().data(model().index(row, column), Qt::ForegroundRole).value<QBrush>();
    }

    ScriptedUserDialogs dialogs;
    TableAreaForm page;
    QAbstractItemModelTester tester;
};

}  // namespace

class TestTableAreaForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void columnsFollowTheScan_data();
    void columnsFollowTheScan();
    void sameStepCountKeepsScrollAndCurrentCell();
    void titlesWholeAfterALanguageSwitch_data();
    void titlesWholeAfterALanguageSwitch();
    void gridIsTheViewsOwn_data();
    void gridIsTheViewsOwn();
    void scansFasterThanTheDisplayAnnounceOnceAFrame();
    void screenShowsTheLatestScan_data();
    void screenShowsTheLatestScan();
    void otherStepCountResetsAndReturnsToTheHighlightedRow();
    void levelsComingOrGoingReset();
    void emptyTableAnnouncesNothing();
    void beyondRangeIsRedInTheWholeRow_data();
    void beyondRangeIsRedInTheWholeRow();
    void pauseKeepsTheTableAndClearStillEmpties();
    void fontSizeStopsAtItsBounds();
    void pauseToggleReportsOnlyTheUsersClicks();
    void selectRowIgnoresTheCurrentAndOutOfRangeRows_data();
    void selectRowIgnoresTheCurrentAndOutOfRangeRows();
    void rangeLimitFollowsTheSensorInformation();
    void csvHoldsThePresentColumns_data();
    void csvHoldsThePresentColumns();
    void failedSaveIsShownAndReported_data();
    void failedSaveIsShownAndReported();
    void cancelledSaveDoesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestTableAreaForm::init()
{
    // A folder of each test's own, so that one test's files never show in another's.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestTableAreaForm::columnsFollowTheScan_data()
{
    QTest::addColumn<bool>("withLevels");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("ranges only") << false << 2 << QStringList{"Step", "Range[mm]"};
    QTest::newRow("ranges and levels") << true << 3 << QStringList{"Step", "Range[mm]", "Level"};
}

void TestTableAreaForm::columnsFollowTheScan()
{
    QFETCH(bool, withLevels);
    QFETCH(int, columns);
    QFETCH(QStringList, titles);

    TablePage page;
    QCOMPARE(page.model().columnCount(), 0);
    QCOMPARE(page.model().rowCount(), 0);
    QHeaderView* header = page.table().horizontalHeader();
    const QHeaderView::ResizeMode before = header->sectionResizeMode(2);

    page.page.updateMeasurement(scan(kSteps, withLevels, 100, 987654321012ULL));
    QCOMPARE(page.model().rowCount(), kSteps);
    QCOMPARE(page.model().columnCount(), columns);
    for (int column = 0; column < columns; ++column) {
        QCOMPARE(page.model().headerData(column, Qt::Horizontal).toString(), titles.at(column));
    }
    QVERIFY(!page.model().headerData(0, Qt::Vertical).isValid());
    QCOMPARE(page.model().data(page.model().index(7, 0)).toString(), QString("7"));
    QCOMPARE(page.model().data(page.model().index(7, 1)).toString(), QString("170"));
    if (withLevels) {
        QCOMPARE(page.model().data(page.model().index(7, 2)).toString(), QString("2007"));
    }
    QCOMPARE(page.model().flags(page.model().index(7, 1)), Qt::ItemIsEnabled);
    QCOMPARE(page.timestamp(), QString("987654321012us"));
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::ResizeToContents);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Stretch);
    QCOMPARE(header->sectionResizeMode(2), withLevels ? QHeaderView::Stretch : before);
    // Cells outside the scan are empty, never a crash.
    QCOMPARE(page.model().cellText(kSteps, 1), QString());
    QCOMPARE(page.model().cellText(-1, 1), QString());
    QCOMPARE(page.model().cellText(3, 3), QString());
}

void TestTableAreaForm::titlesWholeAfterALanguageSwitch_data()
{
    QTest::addColumn<bool>("withLevels");

    QTest::newRow("ranges only") << false;
    QTest::newRow("ranges and levels") << true;
}

// The step column, sized to its contents, and the header's height kept what they measured for
// the English titles: in Japanese the step title was cut at both ends and every title at the
// bottom.
void TestTableAreaForm::titlesWholeAfterALanguageSwitch()
{
    QFETCH(bool, withLevels);

    TablePage page;
    page.page.updateMeasurement(scan(kSteps, withLevels));
    page.page.selectRow(120);
    settleLayouts();
    QVERIFY(withJapanese([&page] {
        settleLayouts();
        const QHeaderView* header = page.table().horizontalHeader();
        QCOMPARE(page.model().headerData(0, Qt::Horizontal).toString(), TableModel::columnTitle(0));
        for (int column = 0; column < page.model().columnCount(); ++column) {
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(QStringLiteral("column %1: %2 < %3")
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(header->sectionSizeHint(column))));
        }
        QCOMPARE(page.table().horizontalScrollBar()->value(), 0);
        // A header that measures the titles afresh.
        QHeaderView fresh(Qt::Horizontal);
        fresh.setModel(page.table().model());
        QVERIFY2(
            header->height() >= fresh.sizeHint().height(),
            qPrintable(
                QStringLiteral("%1 < %2").arg(header->height()).arg(fresh.sizeHint().height())));
    }));
}

void TestTableAreaForm::sameStepCountKeepsScrollAndCurrentCell()
{
    TablePage page;
    page.page.updateMeasurement(scan(kSteps, true));
    page.page.selectRow(120);
    QScrollBar* scroll = page.table().verticalScrollBar();
    QVERIFY(scroll->value() > 0);
    const int scrolled = scroll->value();

    QSignalSpy resets(page.table().model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(page.table().model(), &QAbstractItemModel::dataChanged);
    QSignalSpy picked(&page.page, &TableAreaForm::rowSelected);
    page.page.updateMeasurement(scan(kSteps, true, 300, 5678));

    QCOMPARE(resets.count(), 0);
    // Only the rows shown are announced, and of them the distances and levels: the step
    // column's texts stay. The rest of the scan is in the model all the same.
    QTRY_COMPARE(changes.count(), 1);
    const QModelIndex topLeft = changes.first().at(0).toModelIndex();
    const QModelIndex bottomRight = changes.first().at(1).toModelIndex();
    TableArea& table = page.table();
    QCOMPARE(topLeft.row(), table.rowAt(0));
    QCOMPARE(topLeft.column(), 1);
    QCOMPARE(bottomRight.row(), table.rowAt(table.viewport()->height() - 1));
    QCOMPARE(bottomRight.column(), 2);
    QVERIFY(topLeft.row() > 0);
    QVERIFY(bottomRight.row() < kSteps - 1);
    QCOMPARE(page.table().currentIndex().row(), 120);
    QCOMPARE(scroll->value(), scrolled);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(page.model().data(page.model().index(120, 1)).toString(), QString("1500"));
    QCOMPARE(page.model().data(page.model().index(0, 1)).toString(), QString("300"));
}

// Scans faster than the display repainted the table for each: now the rows shown are announced
// at most once a frame, and the last announcement comes after the last scan, so that the
// latest scan is what stays on screen.
void TestTableAreaForm::gridIsTheViewsOwn_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("scrolledTo");
    // What a repaint covers; none: the whole view.
    QTest::addColumn<QRect>("repainted");
    // Device pixels to a pixel of the widget's: a high density screen has two.
    QTest::addColumn<qreal>("pixelRatio");

    QTest::newRow("whole view") << false << 0 << QRect() << 1.0;
    QTest::newRow("scrolled") << false << 37 << QRect() << 1.0;
    QTest::newRow("strip a scroll uncovers") << false << 37 << QRect(0, 180, 300, 23) << 1.0;
    QTest::newRow("one cell") << false << 0 << QRect(70, 21, 50, 17) << 1.0;
    QTest::newRow("right to left") << true << 0 << QRect() << 1.0;
    QTest::newRow("right to left, one cell") << true << 37 << QRect(70, 21, 50, 17) << 1.0;
    QTest::newRow("two device pixels a pixel") << false << 0 << QRect() << 2.0;
    QTest::newRow("two device pixels a pixel, scrolled, right to left")
        << true << 37 << QRect() << 2.0;
    QTest::newRow("one and a half device pixels a pixel, one cell")
        << false << 0 << QRect(70, 21, 50, 17) << 1.5;
}

// The table draws its grid itself, for speed; its lines must be where the view draws its own.
void TestTableAreaForm::gridIsTheViewsOwn()
{
    QFETCH(bool, rightToLeft);
    QFETCH(int, scrolledTo);
    QFETCH(QRect, repainted);
    QFETCH(qreal, pixelRatio);

    TablePage page;
    page.page.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    page.page.updateMeasurement(scan(kSteps, true));
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    TableArea& table = page.table();
    table.verticalScrollBar()->setValue(scrolledTo);
    QWidget* cells = table.viewport();
    const QRegion region = repainted.isNull() ? QRegion(cells->rect()) : QRegion(repainted);
    const auto picture = [cells, &region, pixelRatio] {
        QImage image(cells->size() * pixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::magenta);
        cells->render(&image, QPoint(), region);
        return image;
    };
    const QImage ours = picture();
    table.setGridStyle(Qt::SolidLine);
    const QImage theirs = picture();
    QCOMPARE(ours, theirs);
    // Not a grid missing from both.
    table.setShowGrid(false);
    QVERIFY(picture() != theirs);
}

void TestTableAreaForm::scansFasterThanTheDisplayAnnounceOnceAFrame()
{
    TablePage page;
    page.page.updateMeasurement(scan(kSteps, true));
    QElapsedTimer clock;
    clock.start();
    qint64 lastAnnounced = -1;
    int announced = 0;
    connect(page.table().model(), &QAbstractItemModel::dataChanged, &page.page, [&] {
        ++announced;
        lastAnnounced = clock.nsecsElapsed();
    });
    constexpr int kScans = 50;
    qint64 lastScan = 0;
    for (int i = 1; i <= kScans; ++i) {
        lastScan = clock.nsecsElapsed();
        page.page.updateMeasurement(scan(kSteps, true, 100 + i));
    }
    const qint64 frames = clock.elapsed() / displayFrameInterval(&page.page) + 1;
    QVERIFY2(announced <= frames, qPrintable(QString::number(announced)));
    QTRY_VERIFY(lastAnnounced > lastScan);
    QCOMPARE(page.model().data(page.model().index(0, 1)).toString(), QString::number(100 + kScans));
}

// Only the cells that change are repainted: what the screen holds (the window's backing store)
// must still be the latest scan in every cell, the step column's colour included, whatever the
// rows were before.
void TestTableAreaForm::screenShowsTheLatestScan_data()
{
    QTest::addColumn<int>("scrolledTo");
    // The row picked before the scans; -1: none.
    QTest::addColumn<int>("highlighted");
    // Distances of the step that changes, scan after scan.
    QTest::addColumn<QVector<int>>("distances");

    const QVector<int> turnsRed{500, kMaxRange + 1};
    const QVector<int> turnsPlain{kMaxRange + 1, 500};
    const QVector<int> redAgain{kMaxRange + 1, 500, 700, kMaxRange + 5};
    QTest::newRow("turns red") << 0 << -1 << turnsRed;
    QTest::newRow("turns plain") << 0 << -1 << turnsPlain;
    QTest::newRow("red, plain, red again") << 0 << -1 << redAgain;
    QTest::newRow("highlighted, turns red") << 0 << 3 << turnsRed;
    QTest::newRow("highlighted, turns plain") << 0 << 3 << turnsPlain;
    QTest::newRow("scrolled, turns red") << 20 << -1 << turnsRed;
    QTest::newRow("scrolled, turns plain") << 20 << -1 << turnsPlain;
}

void TestTableAreaForm::screenShowsTheLatestScan()
{
    QFETCH(int, scrolledTo);
    QFETCH(int, highlighted);
    QFETCH(QVector<int>, distances);

    TablePage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    TableArea& table = page.table();
    const auto scanWith = [](int step, int distance, int first) {
        MeasurementResponse response = scan(kSteps, true, first);
        QVector<int> ranges = response.ranges();
        ranges[step] = distance;
        response.setRanges(ranges);
        return response;
    };
    page.page.updateMeasurement(scan(kSteps, true));
    if (highlighted >= 0) {
        page.page.selectRow(highlighted);
    }
    table.verticalScrollBar()->setValue(scrolledTo);
    const int step = table.rowAt(0) + 3;
    QWidget* cells = table.viewport();
    const auto onScreen = [&page, cells] {
        const QRect area(cells->mapTo(&page.page, QPoint(0, 0)), cells->size());
        return page.page.screen()
            ->grabWindow(page.page.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto repainted = [cells] {
        return cells->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (int i = 0; i < distances.size(); ++i) {
        // Every other distance changes too, as the sensor's noise makes them.
        page.page.updateMeasurement(scanWith(step, distances.at(i), 100 + i));
        QTRY_COMPARE(onScreen(), repainted());
        QCOMPARE(page.foreground(step, 0).color() == Qt::red, distances.at(i) > kMaxRange);
    }
}

void TestTableAreaForm::otherStepCountResetsAndReturnsToTheHighlightedRow()
{
    TablePage page;
    page.page.updateMeasurement(scan(kSteps, false));
    page.page.selectRow(120);
    QCOMPARE(page.table().highlightedRow(), 120);

    QSignalSpy resets(page.table().model(), &QAbstractItemModel::modelReset);
    QSignalSpy picked(&page.page, &TableAreaForm::rowSelected);
    page.page.updateMeasurement(scan(130, false));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(page.model().rowCount(), 130);
    QCOMPARE(page.table().currentIndex().row(), 120);
    QCOMPARE(page.table().currentIndex().column(), 0);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toInt(), 120);

    // A scan too short for the highlighted row leaves the table without a current cell.
    page.page.updateMeasurement(scan(50, false));
    QCOMPARE(resets.count(), 2);
    QVERIFY(!page.table().currentIndex().isValid());
    QCOMPARE(page.table().highlightedRow(), 120);
}

void TestTableAreaForm::levelsComingOrGoingReset()
{
    TablePage page;
    page.page.updateMeasurement(scan(kSteps, false));
    QSignalSpy resets(page.table().model(), &QAbstractItemModel::modelReset);

    page.page.updateMeasurement(scan(kSteps, true));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(page.model().columnCount(), 3);
    QCOMPARE(page.table().horizontalHeader()->count(), 3);

    page.page.updateMeasurement(scan(kSteps, false));
    QCOMPARE(resets.count(), 2);
    QCOMPARE(page.table().horizontalHeader()->count(), 2);
}

void TestTableAreaForm::emptyTableAnnouncesNothing()
{
    TablePage page;
    QSignalSpy changes(page.table().model(), &QAbstractItemModel::dataChanged);
    page.page.clear();
    page.table().setValues({}, {}, 0.0);
    // Picking a row of an empty table announces no cell either.
    TableModel model;
    QSignalSpy modelChanges(&model, &QAbstractItemModel::dataChanged);
    model.setHighlightedRow(3);
    model.setHighlightedRow(-1);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(modelChanges.count(), 0);
}

void TestTableAreaForm::beyondRangeIsRedInTheWholeRow_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("at the limit") << kMaxRange << false << QColor();
    QTest::newRow("at the limit, picked") << kMaxRange << true << QColor(Qt::white);
    QTest::newRow("beyond the limit") << kMaxRange + 1 << false << QColor(Qt::red);
    QTest::newRow("beyond the limit, picked") << kMaxRange + 1 << true << QColor(Qt::red);
}

void TestTableAreaForm::beyondRangeIsRedInTheWholeRow()
{
    QFETCH(int, distance);
    QFETCH(bool, highlighted);
    QFETCH(QColor, expected);

    TablePage page;
    MeasurementResponse response = scan(10, true);
    QVector<int> ranges = response.ranges();
    ranges[4] = distance;
    response.setRanges(ranges);
    page.page.updateMeasurement(response);
    if (highlighted) {
        page.page.selectRow(4);
    }
    for (int column = 0; column < 3; ++column) {
        const QBrush brush = page.foreground(4, column);
        QCOMPARE(brush.style(), expected.isValid() ? Qt::SolidPattern : Qt::NoBrush);
        if (expected.isValid()) {
            QCOMPARE(brush.color(), expected);
        }
    }
    const QVariant background = page.model().data(page.model().index(4, 1), Qt::BackgroundRole);
    QCOMPARE(background.isValid(), highlighted);
    if (highlighted) {
        QCOMPARE(background.value<QBrush>().color(), QColor(Qt::blue).lighter(150));
    }
    QCOMPARE(page.foreground(5, 1).style(), Qt::NoBrush);
}

void TestTableAreaForm::pauseKeepsTheTableAndClearStillEmpties()
{
    TablePage page;
    page.page.updateMeasurement(scan(kSteps, true, 100, 1111));
    page.button("updateBox").click();
    QVERIFY(page.page.isPaused());

    page.page.updateMeasurement(scan(100, false, 500, 2222));
    QCOMPARE(page.model().rowCount(), kSteps);
    QCOMPARE(page.model().data(page.model().index(0, 1)).toString(), QString("100"));
    QCOMPARE(page.timestamp(), QString("1111us"));

    page.page.clear();
    QCOMPARE(page.model().rowCount(), 0);
    QCOMPARE(page.model().columnCount(), 0);
    QCOMPARE(page.timestamp(), QString());
}

void TestTableAreaForm::fontSizeStopsAtItsBounds()
{
    TablePage page;
    page.page.updateMeasurement(scan(20, false));
    QSignalSpy sizes(&page.model(), &TableModel::fontSizeChanged);
    QCOMPARE(page.model().fontSize(), 12);
    const int rowHeight = page.table().rowHeight(0);

    page.button("fontUpButton").click();
    QCOMPARE(page.model().fontSize(), 13);
    QCOMPARE(page.model().data(page.model().index(0, 0), Qt::FontRole).value<QFont>().pointSize(),
             13);
    for (int i = 0; i < 100; ++i) {
        page.table().increaseFontSize();
    }
    QCOMPARE(page.model().fontSize(), TableModel::kMaximumFontSize);
    QCOMPARE(sizes.count(), TableModel::kMaximumFontSize - 12);
    // The rows grew with the font.
    QVERIFY(page.table().rowHeight(0) > rowHeight);

    sizes.clear();
    for (int i = 0; i < 200; ++i) {
        page.button("fontDownButton").click();
    }
    QCOMPARE(page.model().fontSize(), TableModel::kMinimumFontSize);
    QCOMPARE(sizes.count(), TableModel::kMaximumFontSize - TableModel::kMinimumFontSize);
}

void TestTableAreaForm::pauseToggleReportsOnlyTheUsersClicks()
{
    TablePage page;
    QToolButton& toggle = page.button("updateBox");
    QSignalSpy active(&page.page, &TableAreaForm::plotActive);
    QCOMPARE(toggle.toolTip(), QString("Pause"));

    page.page.setActive(false);
    QVERIFY(toggle.isChecked());
    QCOMPARE(toggle.toolTip(), QString("Start update"));
    page.page.setActive(true);
    QVERIFY(!toggle.isChecked());
    QCOMPARE(active.count(), 0);

    toggle.click();
    toggle.click();
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(0).first().toBool(), false);
    QCOMPARE(active.at(1).first().toBool(), true);
    QCOMPARE(toggle.toolTip(), QString("Pause"));
}

void TestTableAreaForm::selectRowIgnoresTheCurrentAndOutOfRangeRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("reported");

    QTest::newRow("another row") << 30 << 1;
    QTest::newRow("the current row") << 10 << 0;
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("past the end") << kSteps << 0;
}

void TestTableAreaForm::selectRowIgnoresTheCurrentAndOutOfRangeRows()
{
    QFETCH(int, row);
    QFETCH(int, reported);

    TablePage page;
    page.page.updateMeasurement(scan(kSteps, false));
    page.page.selectRow(10);
    QSignalSpy picked(&page.page, &TableAreaForm::rowSelected);
    page.page.selectRow(row);
    QCOMPARE(picked.count(), reported);
    QCOMPARE(page.table().highlightedRow(), reported ? row : 10);
    QCOMPARE(page.table().currentIndex().row(), reported ? row : 10);
}

void TestTableAreaForm::rangeLimitFollowsTheSensorInformation()
{
    KivDevice device;
    TablePage page;
    QCOMPARE(page.page.maxRange(), kMaxRange);
    page.page.setSensor(&device);
    page.page.setSensor(&device);
    // 0x07D0 steps of 2 mm.
    device.loadInformation("max_range,2=07D0:range_resolution,2=2");
    QCOMPARE(page.page.maxRange(), 4000);
    device.loadInformation("max_range,2=1388:range_resolution,2=2");
    QCOMPARE(page.page.maxRange(), 10000);
}

void TestTableAreaForm::csvHoldsThePresentColumns_data()
{
    QTest::addColumn<bool>("withLevels");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("ranges, name typed bare")
        << false << "table"
        << "table.csv" << QByteArray("Step,Range[mm],\n0,100,\n1,110,\n2,120,\n");
    QTest::newRow("ranges and levels")
        << true << "levels.csv"
        << "levels.csv"
        << QByteArray("Step,Range[mm],Level,\n0,100,2000,\n1,110,2001,\n2,120,2002,\n");
}

void TestTableAreaForm::csvHoldsThePresentColumns()
{
    QFETCH(bool, withLevels);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, text);

    TablePage page;
    page.page.updateMeasurement(scan(3, withLevels));
    QSignalSpy information(&page.page, &TableAreaForm::information);
    QSignalSpy errors(&page.page, &TableAreaForm::error);
    const QString elsewhere = QDir::currentPath();
    page.dialogs.answerFileName(m_folder->filePath(typed));
    page.button("saveButton").click();

    QFile file(m_folder->filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(information.count(), 1);
    QCOMPARE(information.first().at(0).toString(), QCoreApplication::applicationName());
    QCOMPARE(information.first().at(1).toString(), QString("Sensor data were saved successfully."));

    const QList<ScriptedUserDialogs::Request> requests = page.dialogs.requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests.at(0).isFileDialog);
    QCOMPARE(requests.at(0).title, QString("Save as CSV file"));
    QCOMPARE(requests.at(0).filter, QString("*.csv"));
    QVERIFY(requests.at(0).directory.startsWith(elsewhere + '/'));
    QVERIFY(requests.at(0).directory.endsWith(".csv"));
    QCOMPARE(requests.at(1).kind, UserDialogs::Information);
    QCOMPARE(requests.at(1).title, QCoreApplication::applicationName());
    QCOMPARE(requests.at(1).text, QString("Sensor data were saved successfully."));
    // The next export proposes the folder of this one.
    QCOMPARE(QDir(QDir::currentPath()), QDir(m_folder->path()));
    QDir::setCurrent(elsewhere);
}

void TestTableAreaForm::failedSaveIsShownAndReported_data()
{
    QTest::addColumn<bool>("cutShort");

    QTest::newRow("folder is a file") << false;
    QTest::newRow("cut short by the file-size limit") << true;
}

void TestTableAreaForm::failedSaveIsShownAndReported()
{
    QFETCH(bool, cutShort);

    TablePage page;
    page.page.updateMeasurement(scan(kSteps, true));
    QSignalSpy information(&page.page, &TableAreaForm::information);
    QSignalSpy errors(&page.page, &TableAreaForm::error);
    const QString elsewhere = QDir::currentPath();
    QString target;
    const QByteArray previous("kept,\n");
    if (cutShort) {
        target = m_folder->filePath("cut.csv");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(previous);
        old.close();
    } else {
        const QString blocker = m_folder->filePath("blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        target = blocker + "/table.csv";
    }
    page.dialogs.answerFileName(target);
    {
        // The table's 150 lines need some 2 kB; the file fills up after 256 bytes.
        FileSizeLimit limit(256);
        page.page.saveButtonClicked();
    }

    // Failures used to go out only through signals nothing listens to, and a write cut short
    // was reported as saved.
    QCOMPARE(information.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(1).toString(), QString("Output file could not be created."));
    const QList<ScriptedUserDialogs::Request> requests = page.dialogs.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).kind, UserDialogs::Critical);
    QCOMPARE(requests.at(1).title, QCoreApplication::applicationName());
    QCOMPARE(requests.at(1).text, QString("Output file could not be created."));
    if (cutShort) {
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), previous);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{"cut.csv"});
    }
    QDir::setCurrent(elsewhere);
}

void TestTableAreaForm::cancelledSaveDoesNothing()
{
    TablePage page;
    page.page.updateMeasurement(scan(3, false));
    QSignalSpy information(&page.page, &TableAreaForm::information);
    QSignalSpy errors(&page.page, &TableAreaForm::error);
    const QString before = QDir::currentPath();
    page.button("saveButton").click();
    QCOMPARE(page.dialogs.requests().size(), 1);
    QCOMPARE(information.count() + errors.count(), 0);
    QCOMPARE(QDir::currentPath(), before);
}

QTEST_MAIN(TestTableAreaForm)
#include "tst_tableareaform.moc"
