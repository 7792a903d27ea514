#include <QAction>
#include <QIcon>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "app/mainwindow.h"
#include "framework/lazyiconengine.h"
#include "sensor/kivinformation.h"
#include "ui_mainwindow.h"

// The models a new project can be made for, and the set-up of the interface for a model chosen
// without a sensor.

void MainWindow::initSupportedSensors()
{
    for (const QJsonObject& profile : sensorProfileModel->supportedProfiles()) {
        const QString image = profile.value(QStringLiteral("image")).toString();
        auto* action = new QAction(LazyIconEngine::icon(image),
                                   profile.value(QStringLiteral("title")).toString(), this);
        ui->menu_New->addAction(action);
        welcomeDialog.addProductAction(action);
        connect(action, &QAction::triggered, this,
                [this, profile] { onProductActionTriggered(profile); });
        sensorImages.insert(profile.value(QStringLiteral("product")).toString(), image);
    }
    connect(ui->menu_New->menuAction(), &QAction::triggered, this, &MainWindow::onNewMenuTriggered);
}

void MainWindow::onProductActionTriggered(const QJsonObject& profile)
{
    // A New the user called off changes nothing, not even how the areas' parameters are kept:
    // the next save would write the open project in the other layout.
    if (!newSensorSelected(profile)) {
        return;
    }
    const QString perArea = QStringLiteral("region_setting_per_area");
    if (profile.contains(perArea)) {
        applicationSettingsDialog.setSettingsPerArea(profile.value(perArea).toBool(false));
    }
}

void MainWindow::onNewMenuTriggered()
{
    QMenu* menu = ui->menu_New;
    const QList<QAction*> actions = menu->actions();
    const auto enabled = std::count_if(actions.begin(), actions.end(),
                                       [](const QAction* action) { return action->isEnabled(); });
    if (enabled == 1) {
        if (QAction* action = menu->defaultAction()) {
            action->activate(QAction::Trigger);
        }
        return;
    }
    for (QToolButton* button : ui->managementToolBar->findChildren<QToolButton*>()) {
        if (button->defaultAction() == menu->menuAction()) {
            button->showMenu();
            return;
        }
    }
}

void MainWindow::updateNewMenu()
{
    const QString title = currentProfile().value(QStringLiteral("title")).toString();
    const bool connected = device.isConnected();
    for (QAction* action : ui->menu_New->actions()) {
        const bool own = action->text() == title;
        if (own) {
            ui->menu_New->setDefaultAction(action);
        }
        action->setEnabled(!connected || own);
    }
}

bool MainWindow::newSensorSelected(QJsonObject sensor)
{
    if (!confirmDiscardChanges(DiscardForNew)) {
        return false;
    }
    const ProjectRecord::ProgramChange change(m_record);
    ui->menu_New->setEnabled(false);
    fileAreaManager->resetFilename();

    const bool connected = device.isConnected();
    if (!connected) {
        // The information and parameter handlers run meanwhile and set the whole interface up
        // for the chosen model.
        device.loadInformation(sensor.value(QStringLiteral("information")).toString().toLatin1());
        device.loadParameters(sensor.value(QStringLiteral("parameters")).toString().toLatin1());
    }

    areaTableModel->deleteLocalAreas();
    if (!connected) {
        // The empty local areas become the reference.
        areaTableModel->cleanAreas();
    }
    areaTableModel->resetUndoState();

    // Connected, the sensor's own values stay the reference; only the local ones start over.
    if (connected) {
        settingsWidget->setLocalValuesToDefault();
        areaInputMapWidget->defaultSettings();
    } else {
        settingsWidget->setAllValuesToDefault();
        areaInputMapWidget->initSettings();
    }

    areaInputMapLabel->hide();
    ui->action_Save->setToolTip(tr("Save"));

    if (logPlayerWidget && logPlayerWidget->isLogOpen() &&
        !productMatches(sensor, logPlayerWidget->logModel(),
                        QString::fromLatin1(device.getInformation(false)->productName()))) {
        logPlayerWidget->stop();
    }

    enterEditionMode();
    ui->menu_New->setEnabled(true);

    if (device.getInformation(false)->maxAreas() < 1) {
        hideAreaEditing();
    } else {
        showAreaEditing();
    }
    updateDirtDetectionLines();
    m_record.newProject();
    return true;
}

bool MainWindow::productMatches(const QJsonObject& profile, const QString& a, const QString& b)
{
    if (a == b) {
        return true;
    }
    if (!profile.value(QStringLiteral("has_pnp")).toBool(false)) {
        return false;
    }
    const QChar p = QLatin1Char('P');
    if (a.endsWith(p) && a.chopped(1) == b) {
        return true;
    }
    return b.endsWith(p) && b.chopped(1) == a;
}

void MainWindow::initInterfaceForProduct(QString product)
{
    if (!device.isConnected()) {
        loadOfflineTables(product);
    }
    if (logPlayerWidget && logPlayerWidget->isLogOpen() && logPlayerWidget->logModel() != product) {
        logPlayerWidget->stop();
    }
}

void MainWindow::loadOfflineTables(const QString& product)
{
    const QJsonObject profile = sensorProfileModel->profile(product, true);
    if (profile.isEmpty()) {
        return;
    }
    device.loadInformation(profile.value(QStringLiteral("information")).toString().toLatin1());
    device.loadParameters(profile.value(QStringLiteral("parameters")).toString().toLatin1());
}
