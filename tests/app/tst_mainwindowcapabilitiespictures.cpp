// Pictures of the window set up for each sensor model: connected to each emulated model, and
// offline for each shipped profile's product, with the settings page and the view labels; the
// New menu and the welcome dialog's product list. English and Japanese.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"

class TestMainWindowCapabilitiesPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void connectedModels();
    void offlineProducts();
    void newMenu();
    void welcomeProducts();

private:
    /// Both languages of the window with its settings page shown.
    static void saveWindow(MainWindow& window, const QString& name);

    ConnectingFixture m_fixture;
};

void TestMainWindowCapabilitiesPictures::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    // An English desktop: the settings page takes its language from the locale it starts in.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestMainWindowCapabilitiesPictures::saveWindow(MainWindow& window, const QString& name)
{
    window.ui->settingsDock->show();
    const auto refresh = [&window] {
        window.updateSensorIdentityText();
        window.updateWindowTitle();
    };
    QCOMPARE(saveScreenshots(&window, name, refresh).count(QString()), 0);
}

void TestMainWindowCapabilitiesPictures::connectedModels()
{
    for (const char* model : {"full", "hysteresis", "plain", "variable"}) {
        EmulatorProcess emulator;
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {}, model));
        auto window = m_fixture.makeWindow(true);
        window->welcomeDialog.hide();
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
        saveWindow(*window, QStringLiteral("mainwindow_model_%1").arg(model));
    }
}

void TestMainWindowCapabilitiesPictures::offlineProducts()
{
    auto window = m_fixture.makeWindow(true);
    window->welcomeDialog.hide();
    for (const QJsonObject& profile : window->sensorProfileModel->supportedProfiles()) {
        const QString product = profile.value(QStringLiteral("product")).toString();
        window->initInterfaceForProduct(product);
        // As the user's fit button would, for the new product's range.
        window->plotter->zoomFit();
        saveWindow(*window, QStringLiteral("mainwindow_offline_%1").arg(product.toLower()));
    }
}

void TestMainWindowCapabilitiesPictures::newMenu()
{
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    window->loadOfflineTables(QStringLiteral("ZX-EMU-40"));
    QMenu* menu = window->ui->menu_New;
    QToolButton* button = nullptr;
    for (QToolButton* candidate : window->ui->managementToolBar->findChildren<QToolButton*>()) {
        if (candidate->defaultAction() == menu->menuAction()) {
            button = candidate;
        }
    }
    QVERIFY(button);

    // The menu is a window of its own: it is painted over the window's picture below its button.
    const auto save = [&](const QString& name) {
        settleLayouts();
        menu->adjustSize();
        QImage picture = window->grab().toImage();
        const QPoint at = button->mapTo(window.get(), QPoint(0, button->height()));
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
        painter.end();
        QVERIFY(!saveScreenshot(picture, name).isEmpty());
    };
    save(QStringLiteral("mainwindow_new_menu"));
    QVERIFY(withJapanese([&] { save(QStringLiteral("mainwindow_new_menu_ja")); }));
}

void TestMainWindowCapabilitiesPictures::welcomeProducts()
{
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.show();
    window->welcomeDialog.adjustSize();
    QCOMPARE(saveScreenshots(&window->welcomeDialog, QStringLiteral("welcome_products"))
                 .count(QString()),
             0);
}

QTEST_MAIN(TestMainWindowCapabilitiesPictures)
#include "tst_mainwindowcapabilitiespictures.moc"
