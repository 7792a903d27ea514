// Pictures of the main window monitoring the emulated variable-area sensor: the data table dock
// with a live scan and a selected step, the variable-area overlay with its values, and the
// dirt-detection lines, in English and Japanese.
#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"

class TestMainWindowDataTablePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void pictures();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowDataTablePictures::pictures()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->applyDataViewCapabilities();
    // What the information change does for the live plot, so that the scan is drawn to scale.
    const int maxRange = int(window->device.getInformation(false)->maxRange());
    window->measurementPlotWidget.setMaxRange(maxRange);
    window->plotter->setSensorMaxRange(maxRange);
    window->ui->actionData_table->setChecked(true);

    // The window's own dispatch draws the replies; the test waits for a tracked object, then
    // pauses the views (stopping the measurement would clear them).
    MeasurementWorker* worker = window->device.measurementWorker();
    int scans = 0;
    bool tracked = false;
    connect(worker, &MeasurementWorker::measurementAvailable, window.get(),
            [&](const QZelProtocolTransaction&) { ++scans; });
    connect(worker, &MeasurementWorker::variableAreaAvailable, window.get(),
            [&](const QZelProtocolTransaction& reply) {
                const VariableAreaResponse area(reply.data, window->device.getConverter());
                tracked = tracked || (area.valid && area.present);
            });
    if (!worker->isRunning()) {
        worker->startMeasurement();
    }
    QVERIFY(QTest::qWaitFor([&] { return scans >= 3 && tracked; }, 10000));
    auto* pause = window->tableViewWidget->findChild<QAbstractButton*>(QStringLiteral("updateBox"));
    QVERIFY(pause);
    pause->click();
    // Replies already queued are dropped by the paused views.
    QTest::qWait(100);

    // A step picked in the table: its row highlighted and its ray on the plot.
    const int step = 200;
    window->selectDataTableRow(step);
    window->measurementPlotWidget.setSelection(window->device.getConverter().stepToAngle(step),
                                               step);

    // Refreshed after each language switch, as the language change does in the program.
    const auto refresh = [&window] { window->updateSensorIdentityText(); };
    QCOMPARE(
        saveScreenshots(window.get(), QStringLiteral("mainwindow_datatable_monitoring"), refresh)
            .count(QString()),
        0);
    // Run by hand under xvfb-run with QT_QPA_PLATFORM=xcb: the window as an X server draws it,
    // without the welcome dialog that the start put over it (the link was made without it).
    window->welcomeDialog.hide();
    QVERIFY(saveServerScreenshot(window.get(), QStringLiteral("mainwindow_datatable_xserver")));
    QCOMPARE(saveScreenshots(window->plotter, QStringLiteral("mainwindow_datatable_plot"))
                 .count(QString()),
             0);
}

QTEST_MAIN(TestMainWindowDataTablePictures)
#include "tst_mainwindowdatatablepictures.moc"
