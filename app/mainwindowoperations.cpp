#include <QAction>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "app/mainwindow.h"
#include "framework/linkloss.h"
#include "framework/operationprogress.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "ui_mainwindow.h"

// Reading and writing all settings, and the icons that tell which sections hold changes. The
// other commands on the sensor as a whole are in mainwindowmaintenance.cpp.

// A Read All cut short (a Cancel, a lost link) in any of its parts takes nothing into the window,
// and its message says the window keeps what it showed: the user goes by the message for what the
// window shows, behind it and after it. What was read stands as what the sensor holds, so that
// the window's marks tell where its own copies differ. What was not read keeps the window's copy,
// marked as not known on the sensor, which a later save or Write All must not take for the
// sensor's. The settings page takes each value as it comes, so that its rules bring in the
// settings the sensor's values call for; a cut read gives it back what it held.
void MainWindow::readButtonClicked()
{
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    if (!device.isConnected()) {
        return;
    }
    // A part that lost the link has said so, and named the parts after it, which are not tried.
    ExchangeSequence sequence(&device, tr("Reading all settings from the sensor"));
    const LinkLoss loss(&device);
    const bool withMap = device.getInformation(false)->supportAreaInputMap();
    // Stopping the live scan is the read's first exchange. A link lost there, or while the
    // question is open, ends the read before any of its parts, which would each have found no
    // sensor and said nothing: the user who pressed Read All is told.
    MeasurementLocker locker(device.measurementWorker());
    if (!loss.happened() && !confirmDiscardChanges(DiscardForRead)) {
        return;
    }
    if (loss.happened()) {
        reportReadAllStoppedEarly(loss, withMap);
        return;
    }
    const ProjectRecord::ProgramChange change(m_record);
    setReadWriteBusy(true);
    const QVector<QVariant> settingsBefore = settingsWidget->localValues();
    sequence.setLaterParts(notReadEither(true, withMap));
    QList<int> read;
    if (sensorAreaManager) {
        const QMetaObject::Connection noted =
            connect(sensorAreaManager, &SensorAreaManager::areaReadFromSensor, this,
                    [&read](int row) { read.append(row); });
        loadAreasAsPart();
        disconnect(noted);
    }
    areaTableModel->lockErrorState();
    if (!loss.happened()) {
        // Unreadable records keep their local values, as the page's own Read leaves them.
        const QString later = notReadEither(false, withMap);
        const QString kept = tr("The window keeps its areas and settings as they were.");
        sequence.setLaterParts(later.isEmpty() ? kept : kept + QLatin1Char('\n') + later);
        settingsWidget->readValuesForTaking(settingsBefore);
    }
    bool mapRead = false;
    bool settingsRestored = false;
    if (!loss.happened()) {
        sequence.setLaterParts(
            tr("The window keeps its areas, settings and area input map as they were."));
        // The map's box says the window keeps its settings: they are back before it shows.
        const QMetaObject::Connection mapCut =
            connect(areaInputMapWidget, &AreaInputMapWidget::sensorMapInDoubt, this,
                    [this, &settingsBefore, &settingsRestored] {
                        settingsWidget->restoreLocalValues(settingsBefore);
                        settingsRestored = true;
                    });
        mapRead = areaInputMapWidget->readSettings(true);
        disconnect(mapCut);
    }
    sequence.setLaterParts(QString());
    if (loss.happened()) {
        if (!settingsRestored) {
            settingsWidget->restoreLocalValues(settingsBefore);
        }
    } else {
        // The areas read are taken as the sensor holds them: per area, regions whose
        // parameters differ would be given the first region's.
        if (!read.isEmpty()) {
            followSensorRegionParameters();
        }
        takeAreasFromSensor(read);
        m_record.takenFromSensor(ProjectRecord::SettingsKind);
        if (mapRead) {
            areaInputMapWidget->resetSettings();
            m_record.takenFromSensor(ProjectRecord::MapKind);
        }
    }
    areaTableModel->unlockErrorState();
    setReadWriteBusy(false);
}

void MainWindow::reportReadAllStoppedEarly(const LinkLoss& loss, bool withMap)
{
    QStringList parts;
    if (sensorAreaManager) {
        parts << tr("the areas");
    }
    parts << tr("the sensor settings");
    if (withMap) {
        parts << tr("the area input map");
    }
    const QString kept =
        withMap ? tr("The window keeps its areas, settings and area input map as they were.")
                : tr("The window keeps its areas and settings as they were.");
    loss.report(dialogs(), this,
                loss.stopped(tr("Reading all settings from the sensor")) + QLatin1Char('\n') +
                    tr("Not read: %1.").arg(LinkLoss::listText(parts)) + QLatin1Char('\n') + kept);
}

// Every transfer takes its own measurement lock and reports its own failures.
void MainWindow::writenButtonClicked()
{
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    if (!device.isConnected()) {
        return;
    }
    // Taken before the question: a link that goes while it is open is gone before the write
    // begins, and its cause is the one the status bar shows by then.
    const LinkLoss loss(&device);
    if (!confirmWriteToSensor()) {
        return;
    }
    if (!device.isConnected() || (loss.happened() && !loss.cancelled())) {
        const QString unwritten = unwrittenText(true);
        loss.report(dialogs(), this,
                    loss.stopped(tr("Writing all settings to the sensor")) +
                        (unwritten.isEmpty() ? QString() : QLatin1Char('\n') + unwritten));
        return;
    }
    setReadWriteBusy(true);
    writeAllParts(false);
    setReadWriteBusy(false);
}

bool MainWindow::writeAllBeforeClosing()
{
    return writeAllParts(true);
}

bool MainWindow::writeAllParts(bool closing)
{
    // A part that lost the link has said so, and named the changes after it, which are written
    // neither to this sensor nor to one connected later. A Cancel of any part ends them all.
    ExchangeSequence sequence(&device, tr("Writing all settings to the sensor"), true);
    // Areas the sensor does not take are given back its copies.
    const ProjectRecord::ProgramChange change(m_record);
    const LinkLoss loss(&device);
    // The question whether to write areas that hold what the sensor holds is one of nothing at
    // all to write: after the question that named the settings or the map, it asked again.
    const bool othersDiffer = m_record.anyDiffersFromSensor(ProjectRecord::SettingsKind) ||
                              m_record.anyDiffersFromSensor(ProjectRecord::MapKind);
    bool areasBegun = true;
    if (sensorAreaManager) {
        sequence.setLaterParts(notWrittenEither(true));
        runAsPart(sensorAreaManager->progressOverlay(), [this, othersDiffer, &areasBegun] {
            areasBegun = sensorAreaManager->writeAllToSensor(!othersDiffer);
        });
    }
    areaTableModel->lockErrorState();
    if (!loss.happened()) {
        sequence.setLaterParts(notWrittenEither(false));
        runAsPart(settingsWidget->progressOverlay(), [this, closing] {
            if (closing) {
                settingsWidget->writeSettings(false);
            } else {
                settingsWidget->writeSettingsIfConnected();
            }
        });
    }
    sequence.setLaterParts(QString());
    if (!loss.happened()) {
        if (closing) {
            areaInputMapWidget->writeSettings();
        } else {
            areaInputMapWidget->writeModifiedSettings();
        }
    }
    areaTableModel->unlockErrorState();
    // The loss may come to light where no part is under way to tell it: between two parts (the
    // link watcher saw the link go after a part's last reply, the protection's give-back went
    // unanswered), or as a part begins, which then finds no sensor to write to and ends without
    // a word. What is still to be written is named.
    if (loss.happened() && !sequence.isStopTold()) {
        const QString unwritten = unwrittenText(!areasBegun);
        if (!unwritten.isEmpty()) {
            loss.report(dialogs(), this,
                        loss.stopped(tr("Writing all settings to the sensor")) + QLatin1Char('\n') +
                            unwritten);
        }
    }
    return !loss.cancelled();
}

QString MainWindow::unwrittenText(bool withAreas) const
{
    // The areas by name, as a write cut short names them: "the areas" left the user to find
    // which of them the sensor still lacks.
    QStringList parts;
    QString passedOver;
    if (withAreas && sensorAreaManager) {
        parts = sensorAreaManager->pendingWriteItems();
        passedOver = sensorAreaManager->pendingUnwritableText();
    }
    if (settingsWidget->isModified()) {
        parts << tr("the sensor settings");
    }
    if (areaInputMapWidget->isDirty()) {
        parts << tr("the area input map");
    }
    QStringList lines;
    if (!parts.isEmpty()) {
        lines << tr("Not written: %1.").arg(LinkLoss::listText(parts));
    }
    if (!passedOver.isEmpty()) {
        lines << passedOver;
    }
    return lines.join(QLatin1Char('\n'));
}

QString MainWindow::notWrittenEither(bool withSettings) const
{
    QStringList parts;
    if (withSettings && settingsWidget->isModified()) {
        parts << tr("the sensor settings");
    }
    if (areaInputMapWidget->isDirty()) {
        parts << tr("the area input map");
    }
    return parts.isEmpty() ? QString()
                           : tr("Not written either: %1.").arg(LinkLoss::listText(parts));
}

bool MainWindow::loadAreasAsPart()
{
    bool loaded = false;
    runAsPart(sensorAreaManager->progressOverlay(),
              [this, &loaded] { loaded = sensorAreaManager->loadRemoteAreas(); });
    return loaded;
}

void MainWindow::runAsPart(OperationProgress& overlay, const std::function<void()>& part)
{
    // The part shows an overlay of its own over the request's: a Cancel there that ended the
    // part alone let the request go on with its other parts, reading them from the sensor or
    // writing them to it, after a message that named them as not done.
    const QMetaObject::Connection cancel =
        connect(&overlay, &OperationProgress::operationCanceled, this,
                [this] { device.exchangeGate().cancel(); });
    const auto unhook = qScopeGuard([&cancel] { disconnect(cancel); });
    part();
}

QString MainWindow::notReadEither(bool settings, bool map)
{
    QStringList parts;
    if (settings) {
        parts << tr("the sensor settings");
    }
    if (map) {
        parts << tr("the area input map");
    }
    return parts.isEmpty() ? QString() : tr("Not read either: %1.").arg(LinkLoss::listText(parts));
}

void MainWindow::setReadWriteBusy(bool busy)
{
    // A link lost under the operation has taken both away; they come back with the sensor.
    const bool offered = !busy && device.isConnected();
    ui->actionRead->setEnabled(offered);
    ui->actionWrite->setEnabled(offered);
    busyLabel.setVisible(busy);
}

// The icons tell whether a section holds what the sensor may not, as the record finds it.
void MainWindow::updateEditionIcon()
{
    const bool modified = m_record.anyDiffersFromSensor(ProjectRecord::AreaKind);
    // Every cell a read of the areas fills asks again; loading the picture and redrawing the
    // tool bar each time made connecting in edition mode take seconds.
    if (modified == editionIconChanged) {
        return;
    }
    editionIconChanged = modified;
    ui->actionEdition->setIcon(QIcon(modified ? QStringLiteral(":/icons/edition_dirty.png")
                                              : QStringLiteral(":/icons/edition.png")));
}

void MainWindow::updateSettingsIcon()
{
    const bool modified = m_record.anyDiffersFromSensor(ProjectRecord::SettingsKind);
    // Asked again for every setting a read fills, as the Edition icon is for every area.
    if (modified == settingsIconChanged) {
        return;
    }
    settingsIconChanged = modified;
    ui->actionSettings->setIcon(QIcon(modified ? QStringLiteral(":/icons/settings_dirty.png")
                                               : QStringLiteral(":/icons/settings.png")));
}

void MainWindow::updateAreaInputMapIcon()
{
    const bool modified = m_record.anyDiffersFromSensor(ProjectRecord::MapKind);
    if (modified == areaInputMapIconChanged) {
        return;
    }
    areaInputMapIconChanged = modified;
    ui->actionAreaInputMap->setIcon(QIcon(modified
                                              ? QStringLiteral(":/icons/area_input_map_dirty.png")
                                              : QStringLiteral(":/icons/area_input_map.png")));
}
