#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include "app/mainwindow.h"
#include "app/sensorcapabilities.h"
#include "framework/translationsupport.h"
#include "sensor/kivinformation.h"
#include "storage/fileareamanager.h"
#include "ui_mainwindow.h"

// A sensor of another model reshapes the project to its own: area and region counts, the
// parameters the areas carry, the settings page, the area input map. A project of the user's is
// reshaped only once the user has been told what it loses and agreed; until then the sensor's
// tables wait, and the window keeps the project's.

namespace {

// A section whose window copy the user made or loaded: the sensor's or the program's own
// values are had again from where they came.
bool holdsUsersWork(ProjectRecord::Origin origin)
{
    return origin == ProjectRecord::Origin::User || origin == ProjectRecord::Origin::File;
}

// The fields a profile's page description holds, groups opened: each by its name, with the
// title its page shows in `language` (its name where it has none).
QList<QPair<QString, QString>> fieldsOf(const QJsonArray& description, const QString& language)
{
    QList<QPair<QString, QString>> fields;
    for (const QJsonValue& value : description) {
        const QJsonObject field = value.toObject();
        const QString name = field.value(QStringLiteral("name")).toString();
        if (!name.isEmpty()) {
            const QString title =
                TranslationSupport::text(field, QStringLiteral("title"), language).trimmed();
            fields.append({name, title.isEmpty() ? name : title});
        }
        fields << fieldsOf(field.value(QStringLiteral("items")).toArray(), language);
    }
    return fields;
}

// The titles of the fields of `before` that `after` has not, in their order, each once: the user
// knows a setting by what its page calls it, not by the key the sensor knows it by.
QStringList droppedFields(const QJsonObject& before, const QJsonObject& after,
                          const QStringList& keys, const QString& language)
{
    QList<QPair<QString, QString>> had;
    QStringList has;
    for (const QString& key : keys) {
        had << fieldsOf(before.value(key).toArray(), language);
        for (const auto& field : fieldsOf(after.value(key).toArray(), language)) {
            has << field.first;
        }
    }
    QStringList names;
    QStringList dropped;
    for (const auto& [name, title] : had) {
        if (!has.contains(name) && !names.contains(name)) {
            names << name;
            dropped << title;
        }
    }
    return dropped;
}

}  // namespace

void MainWindow::holdModelChange()
{
    m_modelChangeHeld = true;
    m_heldInformation = false;
    m_heldParameters = false;
    m_heldCommunication = false;
}

void MainWindow::releaseModelChange(bool apply)
{
    if (!m_modelChangeHeld) {
        return;
    }
    m_modelChangeHeld = false;
    const bool information = m_heldInformation;
    const bool parameters = m_heldParameters;
    const bool communication = m_heldCommunication;
    m_heldInformation = false;
    m_heldParameters = false;
    m_heldCommunication = false;
    if (!apply) {
        return;
    }
    if (information) {
        sensorInformationChanged();
    }
    if (parameters) {
        sensorParametersChanged();
        settingParameterChanged(QByteArray(), QVariant());
    }
    if (communication && device.isConnected()) {
        device.notifyCommunicationReady();
    }
}

// A connect that ends before the user agreed leaves the project as it was: the tables of the
// project's own model stand in again, taken in while the window still holds them back.
void MainWindow::endModelChangeHold(const QString& projectProduct)
{
    if (!m_modelChangeHeld) {
        return;
    }
    const QString connected = QString::fromLatin1(device.getInformation(false)->productName());
    const QJsonObject profile = sensorProfileModel->profile(projectProduct, true);
    const bool sameModel =
        !profile.isEmpty() && sensorProfileModel->profile(connected, true) == profile;
    if (sameModel || device.isConnected()) {
        releaseModelChange(true);
        return;
    }
    loadOfflineTables(projectProduct);
    releaseModelChange(false);
    // The title and the status bar name the project's model again, and no sensor.
    updateWindowTitle();
    updateSensorIdentityText();
}

bool MainWindow::isOtherModel(const QString& projectProduct)
{
    const QJsonObject project = sensorProfileModel->profile(projectProduct, true);
    const QJsonObject connected = sensorProfileModel->profile(
        QString::fromLatin1(device.getInformation(false)->productName()), true);
    return !project.isEmpty() && !connected.isEmpty() && project != connected;
}

QStringList MainWindow::modelChangeLosses(const QString& projectProduct)
{
    const KivInformation* information = device.getInformation(false);
    const QString connected = QString::fromLatin1(information->productName());
    const QJsonObject before = sensorProfileModel->profile(projectProduct, true);
    const QJsonObject after = sensorProfileModel->profile(connected, true);
    QStringList lines;
    if (!areaTableModel) {
        return lines;
    }
    const int rows = areaTableModel->rowCount();
    const int areas = information->maxAreas();
    const int kept = qMin(rows, qMax(areas, 0));
    if (areas >= 0 && areas < rows) {
        lines << (areas + 1 < rows
                      ? tr("- Areas %1 to %2 (the connected sensor has %3 areas)")
                            .arg(areas)
                            .arg(rows - 1)
                            .arg(areas)
                      : tr("- Area %1 (the connected sensor has %2 areas)").arg(areas).arg(areas));
    }
    const int regions = areaTableModel->regionCount();
    const int sensorRegions = information->maxRegions();
    if (sensorRegions >= 0 && sensorRegions < regions && kept > 0) {
        lines << (sensorRegions + 1 < regions
                      ? tr("- Regions %1 to %2 of every area (the connected sensor has %3 per "
                           "area)")
                            .arg(sensorRegions + 1)
                            .arg(regions)
                            .arg(sensorRegions)
                      : tr("- Region %1 of every area (the connected sensor has %2 per area)")
                            .arg(regions)
                            .arg(sensorRegions));
    }
    const QString language =
        ui->actionJapanese->isChecked() ? QStringLiteral("ja") : QStringLiteral("en");
    // Japanese lists take the ideographic comma.
    const QString separator = tr(", ", "between the names of a list");
    const QStringList parameters = droppedFields(
        before, after, {QStringLiteral("area_parameters"), QStringLiteral("region_parameters")},
        language);
    if (kept > 0 && !parameters.isEmpty()) {
        lines << tr("- The areas' parameters that the %1 does not have: %2")
                     .arg(connected, parameters.join(separator));
    }
    const QStringList settings =
        droppedFields(before, after, {QStringLiteral("settings")}, language);
    if (settingsWidget && !settings.isEmpty() &&
        holdsUsersWork(m_record.origin(ProjectRecord::SettingsKind))) {
        lines << tr("- The sensor settings that the %1 does not have: %2")
                     .arg(connected, settings.join(separator));
    }
    if (areaInputMapWidget && ui->actionAreaInputMap->isVisible() &&
        holdsUsersWork(m_record.origin(ProjectRecord::MapKind)) &&
        !SensorCapabilities::areaInputMapSupported(after, *information)) {
        lines << tr("- The area input map (the %1 has none)").arg(connected);
    }
    return lines;
}

MainWindow::ModelChangeAnswer MainWindow::askModelChange(const QString& projectProduct,
                                                         bool offered)
{
    const QStringList losses = modelChangeLosses(projectProduct);
    if (losses.isEmpty()) {
        return ModelChangeUnasked;
    }
    const QString connected = QString::fromLatin1(device.getInformation(false)->productName());
    const QString text =
        tr("The connected sensor is a %1; the current project is for %2.")
            .arg(connected, projectProduct) +
        QLatin1Char('\n') +
        tr("Kept with this sensor, the project takes its model's form and loses:") +
        QStringLiteral("\n\n") + losses.join(QLatin1Char('\n'));
    const QString cancel = tr("Cancel: disconnect; the project stays as it is.");
    // Its file is not overwritten by the reshaped project: a Save asks for a name.
    const QString file = fileAreaManager && fileAreaManager->hasFilename()
                             ? tr(" Its file is left as it is.",
                                  "follows a sentence: begins with the space, if any, between")
                             : QString();
    if (!offered) {
        const QMessageBox::StandardButton answer =
            askAboutChanges(text,
                            tr("OK: keep the project in the sensor's model's form.") + file +
                                QLatin1Char('\n') + cancel,
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        return answer == QMessageBox::Ok ? ModelChangeKeep : ModelChangeCancel;
    }
    const QMessageBox::StandardButton answer = askAboutChanges(
        text,
        tr("Yes: load all settings from the sensor in place of the project.") + QLatin1Char('\n') +
            tr("No: keep the project in the sensor's model's form.") + file + QLatin1Char('\n') +
            cancel,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        return ModelChangeLoad;
    }
    return answer == QMessageBox::No ? ModelChangeKeep : ModelChangeCancel;
}
