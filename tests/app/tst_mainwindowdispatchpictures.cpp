// Pictures of the main window with the emulator's live scan: in monitoring mode with the cursor
// text and a selected step, and in edition mode, in English and Japanese.
#include <QAction>
#include <QDockWidget>
#include <QGraphicsPathItem>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "plot/measurementplot.h"
#include "sensor/kivinformation.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"

class TestMainWindowDispatchPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void pictures();

private:
    /// What the sensor's capabilities give the plot and the I/O monitor once it is connected.
    static void applyCapabilities(MainWindow& window);

    ConnectingFixture m_fixture;
};

void TestMainWindowDispatchPictures::applyCapabilities(MainWindow& window)
{
    KivInformation* information = window.device.getInformation(false);
    window.measurementPlotWidget.setMaxRange(double(information->maxRange()));
    window.plotter->setSensorMaxRange(int(information->maxRange()));
    window.plotter->setSensorOpening(information->fieldOfView());
    window.inputOutputWidget->setInputCount(
        information->value("max_inputs", "0").toInt(nullptr, 16));
    window.inputOutputWidget->setOutputCount(
        information->value("max_outputs", "0").toInt(nullptr, 16));
    window.inputOutputWidget->setAuxiliaryOutput(information->auxiliaryOutputs());
}

void TestMainWindowDispatchPictures::pictures()
{
    for (bool edition : {false, true}) {
        EmulatorProcess emulator;
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
        auto window = m_fixture.makeWindow(edition);
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
        applyCapabilities(*window);
        QVERIFY(emulator.control("inputs 1"));
        QGraphicsPathItem* scan = window->measurementPlotWidget.rangesPlot()->pathItem();
        QTRY_VERIFY_WITH_TIMEOUT(scan->path().elementCount() > 100, ConnectingFixture::kGiveUpMs);
        if (!edition) {
            window->ui->dataTableDock->show();
            window->selectStepAtPlotClick(QPointF(1500, 800), Qt::LeftButton);
        }
        // Refreshed after each language switch, as the language change and the next scan do in
        // the program.
        QStringList cut;
        const auto refresh = [&window, edition, &cut] {
            window->updateSensorIdentityText();
            if (!edition) {
                window->plotMouseMoved(QPointF(1500, 800));
                return;
            }
            // The regions filled in by the connection had grown past the width the dock was
            // given in edition mode before it: they scrolled sideways, cut, beside a wide plot;
            // and the regions' tabs asked for too little width and showed cut, with arrows.
            const auto* regions =
                window->ui->editionDock->findChild<QScrollArea*>(QStringLiteral("regionScroll"));
            const QTabBar* tabs = window->areaView->tabWidget()->tabBar();
            const bool whole = QTest::qWaitFor(
                [regions, tabs] {
                    return regions->widget()->width() <= regions->viewport()->width() &&
                           tabs->width() >= tabs->sizeHint().width();
                },
                ConnectingFixture::kGiveUpMs);
            if (!whole) {
                cut << QStringLiteral(
                           "%1: regions %2 px wide in %3 px, tabs %4 of %5 px, beside a plot %6 "
                           "px wide")
                           .arg(QLocale().name())
                           .arg(regions->widget()->width())
                           .arg(regions->viewport()->width())
                           .arg(tabs->width())
                           .arg(tabs->sizeHint().width())
                           .arg(window->ui->plotVewWidget->width());
            }
        };
        const QString name = edition ? QStringLiteral("mainwindow_live_edition")
                                     : QStringLiteral("mainwindow_live_monitoring");
        QCOMPARE(saveScreenshots(window.get(), name, refresh).count(QString()), 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        QVERIFY(scan->path().elementCount() > 100);
        if (!edition) {
            // Inputs that select the laser-off area: the status bar says so.
            QVERIFY(emulator.control("inputs 0"));
            QTRY_VERIFY_WITH_TIMEOUT(window->sensorErrorLabel.isVisibleTo(window.get()),
                                     ConnectingFixture::kGiveUpMs);
            QCOMPARE(
                saveScreenshots(window.get(), QStringLiteral("mainwindow_live_laser_off"), refresh)
                    .count(QString()),
                0);
        }
        // A dock still shown while the window is destroyed reports its hiding to a window that
        // is half gone.
        window->ui->dataTableDock->hide();
    }
}

QTEST_MAIN(TestMainWindowDispatchPictures)
#include "tst_mainwindowdispatchpictures.moc"
