// The questions asked before unsaved changes of the project are lost or the sensor is
// overwritten; the project record says which sections each names.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QMetaProperty>
#include <QPointer>
#include <QScopedValueRollback>

#include "app/mainwindow.h"
#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "panels/areainputmapwidget.h"
#include "ui_mainwindow.h"

// The questions before the sensor is overwritten list what differs from it; those before the
// window's copies are discarded list only the user's work that neither the project file nor the
// sensor holds: a section that differs from the sensor because the sensor's copy was read beneath
// it (a fresh program's first connection, a sensor of another model) holds nothing to lose.
QStringList MainWindow::modifiedSectionLines(bool ignoreSettingWrite, bool unsavedWork) const
{
    const auto counts = [this, unsavedWork](ProjectRecord::Kind kind) {
        return unsavedWork ? m_record.holdsUnsavedWork(kind) : m_record.anyDiffersFromSensor(kind);
    };
    QStringList lines;
    if (areaTableModel && counts(ProjectRecord::AreaKind)) {
        lines << tr("- Area Settings");
    }
    // The page's own write changes its values one by one; in between they differ from the
    // sensor's without the user having changed anything.
    const bool settingsWriting =
        ignoreSettingWrite && settingsWidget && settingsWidget->isWritingSetting();
    if (settingsWidget && !settingsWriting && counts(ProjectRecord::SettingsKind)) {
        lines << tr("- Sensor Settings");
    }
    if (areaInputMapWidget && counts(ProjectRecord::MapKind)) {
        lines << tr("- Area Input Mapping Settings");
    }
    return lines;
}

namespace {

// What a field showed when its typed value was last taken.
const char kTakenValue[] = "takenTypedValue";

// The value a field shows: its text, choice or check; a number box's text, which it reads only
// once it is left.
QVariant shownValue(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(field)) {
        return box->text();
    }
    const QMetaProperty property = field->metaObject()->userProperty();
    return property.isValid() ? property.read(field) : QVariant();
}

}  // namespace

// A number box takes what was typed into it as the focus leaves it. Saving, writing or asking
// about changes meanwhile (a key, a tool button, neither of which takes the focus) went by the
// value the box showed before: Save put that one into the file while the box showed the typed
// one. The focus leaves and comes back, as a click elsewhere and back would do.
void MainWindow::takeTypedValue()
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // The window's docks, floating ones too, are its children.
    bool ours = false;
    for (const QWidget* widget = focused; widget && !ours; widget = widget->parentWidget()) {
        ours = widget == this;
    }
    if (focused && ours) {
        focused->setProperty(kTakenValue, shownValue(focused));
        focused->clearFocus();
        if (focused && focused->isVisible()) {
            focused->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Another window holds the activation (a progress window that has just closed, a box): the
    // field the user typed into lost only the activation, which does not leave it, and the
    // application has no focus in this window to clear. The window keeps that field to give
    // the focus back to; it is told that it is left as a click elsewhere would tell it, and
    // gets the focus back with the activation. Once for what it shows: a save after a write,
    // both of the one close, would warn twice of the one value.
    QWidget* kept = focusWidget();
    if (!kept || !kept->isVisible() || kept->hasFocus()) {
        return;
    }
    const QVariant shown = shownValue(kept);
    if (kept->property(kTakenValue) == shown && shown.isValid()) {
        return;
    }
    kept->setProperty(kTakenValue, shown);
    QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(kept, &leave);
}

QMessageBox::StandardButton MainWindow::askAboutChanges(const QString& text,
                                                        const QString& informativeText,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    // Boxes the window shows from its timers (an adapter pulled out, a simulation's end owed)
    // wait for the answer: one box at a time.
    const QScopedValueRollback<int> asking(m_sensorWork, m_sensorWork + 1);
    return dialogs()->message(UserDialogs::Warning, this, QCoreApplication::applicationName(), text,
                              informativeText, buttons, defaultButton);
}

// Cancel is the default, so that Enter loses nothing; the box says so, and what the operation
// then leaves undone: Enter pressed to go on called the operation off without a word.
bool MainWindow::confirmDiscardChanges(DiscardFor purpose)
{
    takeTypedValue();
    const QStringList sections = modifiedSectionLines(false, true);
    if (sections.isEmpty()) {
        return true;
    }
    const QString text = tr("The current project has been modified.") + QLatin1Char('\n') +
                         tr("The following sections are changed:") + QStringLiteral("\n\n") +
                         sections.join(QLatin1Char('\n'));
    QString question = tr("Do you want to discard your changes?");
    switch (purpose) {
        case DiscardForNew:
            question += QLatin1Char('\n') +
                        tr("Enter or Cancel keeps your changes and starts no new project.");
            break;
        case DiscardForOpen:
            question +=
                QLatin1Char('\n') + tr("Enter or Cancel keeps your changes and opens no project.");
            break;
        case DiscardForImport:
            question +=
                QLatin1Char('\n') + tr("Enter or Cancel keeps your changes and imports nothing.");
            break;
        case DiscardForRead:
            question +=
                QLatin1Char('\n') + tr("Enter or Cancel keeps your changes and reads nothing "
                                       "from the sensor.");
            break;
        case DiscardForReplay:
            question += QLatin1Char('\n') + tr("Enter or Cancel keeps your changes and takes none "
                                               "of the log's project.");
            break;
        case DiscardForNothingNamed:
            break;
    }
    return askAboutChanges(text, question, QMessageBox::Ok | QMessageBox::Cancel,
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

// A project the program made itself may be replaced by the sensor's values without a word; any
// other is asked about, with the sections that differ from what the sensor holds.
bool MainWindow::askLoadFromSensor(bool replaceUnasked)
{
    takeTypedValue();
    if (replaceUnasked) {
        return true;
    }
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
    // One blank line before the list, as in the other questions: the lines are joined by one
    // line break already.
    lines << tr("The following sections are changed:") + QLatin1Char('\n');
    lines << sections;
    return askAboutChanges(lines.join(QLatin1Char('\n')),
                           tr("Do you want to load all settings from the sensor anyway?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
