// The questions asked before unsaved changes of the project are lost or the sensor is
// overwritten, and what counts as a change of the user's.
#include <QApplication>
#include <QPointer>

#include "app/mainwindow.h"
#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "panels/areainputmapwidget.h"
#include "ui_mainwindow.h"

// A section that differs from the sensor only because the sensor's copy was read beneath it
// (the first connection of a fresh program, a sensor of another model) holds nothing the user
// would lose: only the questions about writing to the sensor take such a difference as a change.
QStringList MainWindow::modifiedSectionLines(bool ignoreSettingWrite, bool userChangesOnly) const
{
    const auto counts = [this, userChangesOnly](ProjectSection section) {
        return !userChangesOnly || isSectionTouched(section);
    };
    QStringList lines;
    if (areaTableModel && areaTableModel->hasChangedAreas() && counts(AreaSection)) {
        lines << tr("- Area Settings");
    }
    // The page's own write changes its values one by one; in between they differ from the
    // sensor's without the user having changed anything.
    const bool settingsWriting =
        ignoreSettingWrite && settingsWidget && settingsWidget->isWritingSetting();
    if (settingsWidget && !settingsWriting && settingsWidget->isModified() &&
        counts(SettingsSection)) {
        lines << tr("- Sensor Settings");
    }
    if (areaInputMapWidget && areaInputMapWidget->isDirty() && counts(MapSection)) {
        lines << tr("- Area Input Mapping Settings");
    }
    return lines;
}

// A number box takes what was typed into it as the focus leaves it. Saving, writing or asking
// about changes meanwhile (a key, a tool button, neither of which takes the focus) went by the
// value the box showed before: Save put that one into the file while the box showed the typed
// one. The focus leaves and comes back, as a click elsewhere and back would do.
void MainWindow::takeTypedValue()
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (!focused) {
        return;
    }
    focused->clearFocus();
    if (focused && focused->isVisible()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

QString MainWindow::sectionContent(ProjectSection section) const
{
    switch (section) {
        case AreaSection: {
            QStringList areas;
            const int rows = areaTableModel ? areaTableModel->rowCount() : 0;
            for (int row = 0; row < rows; ++row) {
                areas << areaTableModel->localContent(row);
            }
            return areas.join(QLatin1Char('\n'));
        }
        case SettingsSection:
            return settingsWidget ? settingsWidget->content() : QString();
        case MapSection:
            return areaInputMapWidget ? areaInputMapWidget->content() : QString();
        default:
            break;
    }
    return QString();
}

bool MainWindow::isSectionTouched(ProjectSection section) const
{
    return sectionContent(section) != untouchedSections.value(section);
}

bool MainWindow::isProjectTouched() const
{
    return isSectionTouched(AreaSection) || isSectionTouched(SettingsSection) ||
           isSectionTouched(MapSection);
}

void MainWindow::keepInStepAsUntouched()
{
    int sections = 0;
    if (areaTableModel && !areaTableModel->hasChangedAreas()) {
        sections |= AreaSection;
    }
    if (settingsWidget && !settingsWidget->isModified()) {
        sections |= SettingsSection;
    }
    if (areaInputMapWidget && !areaInputMapWidget->isDirty()) {
        sections |= MapSection;
    }
    keepAsUntouched(sections);
}

void MainWindow::keepAsUntouched(int sections)
{
    for (ProjectSection section : {AreaSection, SettingsSection, MapSection}) {
        if (sections & section) {
            untouchedSections[section] = sectionContent(section);
        }
    }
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
    takeTypedValue();
    const QStringList sections = modifiedSectionLines(false, true);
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
    takeTypedValue();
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
    takeTypedValue();
    const QStringList sections = modifiedSectionLines(true, true);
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
