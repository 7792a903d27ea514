// The questions asked before unsaved changes of the project are lost or the sensor is overwritten.
#include <QCoreApplication>

#include "app/mainwindow.h"
#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "panels/areainputmapwidget.h"
#include "ui_mainwindow.h"

QStringList MainWindow::modifiedSectionLines(bool ignoreSettingWrite) const
{
    QStringList lines;
    if (areaTableModel && areaTableModel->hasChangedAreas()) {
        lines << tr("- Area Settings");
    }
    // The page's own write changes its values one by one; in between they differ from the
    // sensor's without the user having changed anything.
    const bool settingsWriting =
        ignoreSettingWrite && settingsWidget && settingsWidget->isWritingSetting();
    if (settingsWidget && !settingsWriting && settingsWidget->isModified()) {
        lines << tr("- Sensor Settings");
    }
    if (areaInputMapWidget && areaInputMapWidget->isDirty()) {
        lines << tr("- Area Input Mapping Settings");
    }
    return lines;
}

QMessageBox::StandardButton MainWindow::askAboutChanges(const QString& text,
                                                        const QString& informativeText,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    return dialogs()->message(UserDialogs::Warning, this, QCoreApplication::applicationName(), text,
                              informativeText, buttons, defaultButton);
}

bool MainWindow::confirmDiscardChanges()
{
    const QStringList sections = modifiedSectionLines(false);
    if (sections.isEmpty()) {
        return true;
    }
    const QString text = tr("The current project has been modified.") + QLatin1Char('\n') +
                         tr("The following sections are changed:") + QStringLiteral("\n\n") +
                         sections.join(QLatin1Char('\n'));
    return askAboutChanges(text, tr("Do you want to discard your changes?"),
                           QMessageBox::Ok | QMessageBox::Cancel,
                           QMessageBox::Cancel) == QMessageBox::Ok;
}

bool MainWindow::confirmWriteToSensor()
{
    const QStringList sections = modifiedSectionLines(false);
    if (sections.isEmpty()) {
        return true;
    }
    const QString text = tr("You are going to modify the content of the sensor.") +
                         QLatin1Char('\n') + tr("The following sections are changed:") +
                         QStringLiteral("\n\n") + sections.join(QLatin1Char('\n'));
    return askAboutChanges(text, tr("Do you want to continue?"), QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) == QMessageBox::Yes;
}

bool MainWindow::askLoadFromSensor()
{
    const QStringList sections = modifiedSectionLines(true);
    if (sections.isEmpty()) {
        return true;
    }
    QStringList lines;
    if (ui->actionEdition->isChecked()) {
        lines << tr("Your current project has changes.");
    }
    if (ui->actionMonitoring->isChecked()) {
        lines << tr("Your current project has changes on edit screen.");
    }
    lines << tr("The following sections are changed:") + QStringLiteral("\n\n");
    lines << sections;
    return askAboutChanges(lines.join(QLatin1Char('\n')),
                           tr("Do you want to load all settings from the sensor anyway?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
