// New projects for a chosen sensor model: the New menu and button, the product list of the
// welcome dialog, the menu while a sensor is connected, and the logs a new project keeps open.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "logs/logplayerwidget.h"
#include "sensor/kivinformation.h"
#include "tests/areas/areatablefixture.h"
#include "tests/logs/playerlog.h"
#include "ui_mainwindow.h"
#include "ui_welcomedialog.h"

namespace {

QAction* productAction(MainWindow& window, const QString& title)
{
    for (QAction* action : window.findChild<QMenu*>(QStringLiteral("menu_New"))->actions()) {
        if (action->text() == title) {
            return action;
        }
    }
    return nullptr;
}

// The product pictures beside the program, as shipped.
bool copyImages(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString& name : names) {
        if (!QFile::exists(to + "/" + name) && !QFile::copy(from + "/" + name, to + "/" + name)) {
            return false;
        }
    }
    return !names.isEmpty();
}

}  // namespace

class TestMainWindowProducts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUpFolder());
        m_shared = applicationDirectory();
    }
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }

    void productListsAndImages();
    void newButton_data();
    void newButton();
    void connectedSensorModelOnly();
    void openLogKeptOrStopped_data();
    void openLogKeptOrStopped();
    void productMatches_data();
    void productMatches();

private:
    /// The fixture's folder with only the profiles of `products` among the plugins, for as long
    /// as the returned folder lives.
    std::unique_ptr<QTemporaryDir> folderWithProducts(const QStringList& files);

    ConnectingFixture m_fixture;
    QString m_shared;
};

std::unique_ptr<QTemporaryDir> TestMainWindowProducts::folderWithProducts(const QStringList& files)
{
    const QString shared = m_shared;
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid() || !QDir().mkpath(folder->path() + "/plugins")) {
        return nullptr;
    }
    const QString config = QFileInfo(configFilePath()).fileName();
    if (!QFile::copy(shared + "/" + config, folder->path() + "/" + config)) {
        return nullptr;
    }
    for (const QString& name : QDir(shared + "/plugins").entryList(QDir::Files)) {
        const bool profile = name.endsWith(QLatin1String(".set"));
        if (!profile || files.contains(name)) {
            QFile::copy(shared + "/plugins/" + name, folder->path() + "/plugins/" + name);
        }
    }
    if (!copyImages(shared + "/images", folder->path() + "/images")) {
        return nullptr;
    }
    setApplicationDirectory(folder->path());
    return folder;
}

void TestMainWindowProducts::productListsAndImages()
{
    auto window = m_fixture.makeWindow();
    const QVector<QJsonObject> profiles = window->sensorProfileModel->supportedProfiles();
    QVERIFY(profiles.size() >= 4);
    const QList<QAction*> actions = window->ui->menu_New->actions();
    QCOMPARE(actions.size(), profiles.size());
    // Built as its first showing builds it: the products go into the form then.
    window->welcomeDialog.buildForm();
    QComboBox* list = window->welcomeDialog.findChild<QComboBox*>(QStringLiteral("projectType"));
    QVERIFY(list);
    QCOMPARE(list->count(), profiles.size());
    for (int i = 0; i < profiles.size(); ++i) {
        const QString title = profiles.at(i).value(QStringLiteral("title")).toString();
        QCOMPARE(actions.at(i)->text(), title);
        QVERIFY(!actions.at(i)->icon().isNull());
        QCOMPARE(list->itemText(i), title);
        const QString product = profiles.at(i).value(QStringLiteral("product")).toString();
        QCOMPARE(window->sensorImages.value(product),
                 profiles.at(i).value(QStringLiteral("image")).toString());
        QVERIFY(QFileInfo::exists(window->sensorImages.value(product)));
    }
}

void TestMainWindowProducts::newButton_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("menuOpens");

    QTest::newRow("one profile") << QStringList{"zx-emu-20.set"} << false;
    QTest::newRow("two profiles") << QStringList{"zx-emu-20.set", "zx-emu-10.set"} << true;
}

void TestMainWindowProducts::newButton()
{
    QFETCH(QStringList, files);
    QFETCH(bool, menuOpens);

    const auto folder = folderWithProducts(files);
    QVERIFY(folder);
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    setApplicationDirectory(m_shared);
    QCOMPARE(window->ui->menu_New->actions().size(), files.size());
    // Loaded once, the product's action becomes the default one.
    window->loadOfflineTables(QStringLiteral("ZX-EMU-20"));
    QAction* product = productAction(*window, QStringLiteral("ZX-EMU-20 Hysteresis"));
    QVERIFY(product);
    QCOMPARE(window->ui->menu_New->defaultAction(), product);
    {
        // Rows a model brings are the program's, as when the sensor's tables set them.
        const ProjectRecord::ProgramChange change(window->m_record);
        window->areaTableModel->setItemCount(3);
    }

    QSignalSpy chosen(product, &QAction::triggered);
    ShowCounter shown(window->ui->menu_New);
    // The open menu is closed again, should it wait for the user.
    QMenu* menu = window->ui->menu_New;
    QTimer::singleShot(200, window.get(), [menu] { menu->close(); });
    window->ui->menu_New->menuAction()->trigger();
    if (menuOpens) {
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(shown.shows, 1);
        QCOMPARE(window->areaTableModel->rowCount(), 3);
    } else {
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(shown.shows, 0);
        // The new project of the chosen model: edition mode, its area count, no file.
        QVERIFY(window->ui->actionEdition->isChecked());
        QCOMPARE(window->areaTableModel->rowCount(), 8);
        QCOMPARE(window->fileAreaManager->filename(), QStringLiteral("*"));
        QVERIFY(window->ui->menu_New->isEnabled());
    }
}

void TestMainWindowProducts::connectedSensorModelOnly()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));

    const QString own = QStringLiteral("ZX-EMU-40 Full");
    int enabled = 0;
    for (QAction* action : window->ui->menu_New->actions()) {
        QCOMPARE(action->isEnabled(), action->text() == own);
        enabled += action->isEnabled() ? 1 : 0;
    }
    QVERIFY(enabled >= 1);

    // A project opened for another product keeps the sensor's tables.
    window->initInterfaceForProduct(QStringLiteral("ZX-EMU-10"));
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-40"));

    // Choosing the sensor's own model resets the local values only: the sensor's stay the
    // reference.
    const QString sensorArea = window->areaTableModel->remoteArea(1)->content();
    QCOMPARE(window->areaTableModel->localArea(1)->content(), sensorArea);
    productAction(*window, own)->trigger();
    QVERIFY(window->areaTableModel->localArea(1)->content() != sensorArea);
    QCOMPARE(window->areaTableModel->remoteArea(1)->content(), sensorArea);
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-40"));
    QVERIFY(window->device.isConnected());
    QVERIFY(window->ui->actionEdition->isChecked());

    window->disconnectFromSensor();
    QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
    for (QAction* action : window->ui->menu_New->actions()) {
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    }

    // An area drawn into the emptied project makes it the user's: a user who keeps it keeps
    // everything.
    QAction* basic = productAction(*window, QStringLiteral("ZX-EMU-10 Basic"));
    window->areaTableModel->setLocalContent(1, AreaTableFixture::squareArea(1));
    const QString drawn = window->areaTableModel->localArea(1)->content();
    // A row holds as many regions on either side: the sensor's copy now has the drawn one's.
    const QString sensorRegions = window->areaTableModel->remoteArea(1)->content();
    const int asked = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    basic->trigger();
    QCOMPARE(m_fixture.boxes->requests().size(), asked + 1);
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-40"));
    QCOMPARE(window->areaTableModel->remoteArea(1)->content(), sensorRegions);
    QCOMPARE(window->areaTableModel->localArea(1)->content(), drawn);

    // Without a sensor the chosen model's tables come from its profile, and the empty project
    // is the reference.
    m_fixture.boxes->answer(QMessageBox::Ok);
    basic->trigger();
    QCOMPARE(m_fixture.boxes->requests().size(), asked + 2);
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-10"));
    QCOMPARE(window->areaTableModel->rowCount(), 16);
    QCOMPARE(window->areaTableModel->remoteArea(1)->content(),
             window->areaTableModel->localArea(1)->content());
    QVERIFY(window->areaTableModel->remoteArea(1)->content() != sensorArea);
    // The new project as the program made it holds nothing of the user's: it is replaced
    // without a question.
    productAction(*window, QStringLiteral("ZX-EMU-20 Hysteresis"))->trigger();
    QCOMPARE(m_fixture.boxes->requests().size(), asked + 2);
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-20"));
    window->initInterfaceForProduct(QStringLiteral("ZX-EMU-20"));
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-20"));
}

void TestMainWindowProducts::openLogKeptOrStopped_data()
{
    QTest::addColumn<QByteArray>("logProduct");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("kept");

    QTest::newRow("another product") << QByteArray("ZX-EMU-10") << "ZX-EMU-20 Hysteresis" << false;
    QTest::newRow("same product") << QByteArray("ZX-EMU-20") << "ZX-EMU-20 Hysteresis" << true;
    QTest::newRow("P product with has_pnp")
        << QByteArray("ZX-EMU-20P") << "ZX-EMU-20 Hysteresis" << true;
    QTest::newRow("P product without has_pnp")
        << QByteArray("ZX-EMU-10P") << "ZX-EMU-10 Basic" << false;
}

void TestMainWindowProducts::openLogKeptOrStopped()
{
    QFETCH(QByteArray, logProduct);
    QFETCH(QString, title);
    QFETCH(bool, kept);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scan.ubh"));
    QVERIFY(PlayerLog::write(path, {PlayerLog::record(0, 1000), PlayerLog::record(1, 26000)},
                             logProduct));
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    // The player keeps a log only of a supported model that fits the project, so the project
    // is made for the log's model first.
    const QJsonObject profile =
        window->sensorProfileModel->profile(QString::fromLatin1(logProduct), true);
    if (!profile.isEmpty()) {
        window->newSensorSelected(profile);
    }
    PlayerLog::open(*window->logPlayerWidget, *m_fixture.boxes, path);
    QCOMPARE(window->logPlayerWidget->isLogOpen(), !profile.isEmpty());
    if (profile.isEmpty()) {
        QVERIFY(!kept);
        return;
    }
    QCOMPARE(window->logPlayerWidget->logModel(), QString::fromLatin1(logProduct));

    // The new project replaces the current one, whatever it holds.
    m_fixture.boxes->answer(QMessageBox::Ok);
    productAction(*window, title)->trigger();
    QCOMPARE(window->logPlayerWidget->isLogOpen(), kept);
}

void TestMainWindowProducts::productMatches_data()
{
    QTest::addColumn<QJsonObject>("profile");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("matches");

    const QJsonObject pnp{{"has_pnp", true}};
    const QJsonObject noPnp{{"has_pnp", false}};
    const QJsonObject oddPnp{{"has_pnp", "true"}};
    QTest::newRow("equal") << QJsonObject() << "X-1"
                           << "X-1" << true;
    QTest::newRow("case counts") << pnp << "x-1"
                                 << "X-1" << false;
    QTest::newRow("P first") << pnp << "X-1P"
                             << "X-1" << true;
    QTest::newRow("P second") << pnp << "X-1"
                              << "X-1P" << true;
    QTest::newRow("lower-case p") << pnp << "X-1p"
                                  << "X-1" << false;
    QTest::newRow("other suffix") << pnp << "X-1Q"
                                  << "X-1" << false;
    QTest::newRow("P on both") << pnp << "X-1P"
                               << "X-1PP" << true;
    QTest::newRow("different models") << pnp << "X-2P"
                                      << "X-1" << false;
    QTest::newRow("has_pnp false") << noPnp << "X-1P"
                                   << "X-1" << false;
    QTest::newRow("has_pnp absent") << QJsonObject() << "X-1"
                                    << "X-1P" << false;
    QTest::newRow("has_pnp not a boolean") << oddPnp << "X-1P"
                                           << "X-1" << false;
    QTest::newRow("both empty") << pnp << ""
                                << "" << true;
    QTest::newRow("P alone") << pnp << "P"
                             << "" << true;
}

void TestMainWindowProducts::productMatches()
{
    QFETCH(QJsonObject, profile);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, matches);

    QCOMPARE(MainWindow::productMatches(profile, a, b), matches);
}

QTEST_MAIN(TestMainWindowProducts)
#include "tst_mainwindowproducts.moc"
