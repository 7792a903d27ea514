#include "sequencedriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/ethernetconnectionwidget.h"
#include "app/mainwindow.h"
#include "app/welcomedialog.h"
#include "areas/areatablemodel.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/areateachingform.h"
#include "editor/controlstable.h"
#include "editor/regionview.h"
#include "framework/parameterrecord.h"
#include "framework/settingfield.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "framework/widgetmanager.h"
#include "logs/logplayerwidget.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/areainputmaptableview.h"
#include "panels/areainputmapwidget.h"
#include "plot/qgraphicsresizableitem.h"
#include "plot/qgraphicsselectablepathitem.h"
#include "randomcancel.h"
#include "sequencedialogs.h"
#include "sequencewindow.h"
#include "support/emulatorprocess.h"

using Operation = SequenceModel::Operation;

namespace {

int uniform(std::mt19937* random, int from, int to)
{
    return std::uniform_int_distribution<int>(from, to)(*random);
}

// How often each operation is picked among those offered: the edits most, as a user works.
int weight(Operation operation)
{
    switch (operation) {
        case SequenceModel::EditArea:
        case SequenceModel::EditSetting:
        case SequenceModel::EditMap:
            return 4;
        case SequenceModel::ConnectA:
        case SequenceModel::ConnectB:
        case SequenceModel::ReadAll:
        case SequenceModel::WriteAll:
        case SequenceModel::Undo:
            return 3;
        default:
            break;
    }
    return 2;
}

}  // namespace

SequenceDriver::SequenceDriver(SequenceWindow* window, SequenceDialogs* dialogs,
                               const QMap<QString, EmulatorProcess*>& emulators,
                               const QString& folder, const QString& fixtures,
                               const QString& scanLog)
    : m_window(window)
    , m_dialogs(dialogs)
    , m_emulators(emulators)
    , m_folder(folder)
    , m_fixtures(fixtures)
    , m_scanLog(scanLog)
{}

QString SequenceDriver::connectedSensor() const
{
    if (!m_window->isConnected()) {
        return QString();
    }
    for (auto it = m_emulators.begin(); it != m_emulators.end(); ++it) {
        if (it.value()->port() == m_window->formPort()) {
            return it.key();
        }
    }
    return QString();
}

QList<Operation> SequenceDriver::offered() const
{
    QList<Operation> operations;
    const bool connected = m_window->isConnected();
    const bool edition = m_window->isEdition();
    const int rows = m_window->areas() ? m_window->areas()->rowCount() : 0;
    if (connected) {
        operations << SequenceModel::Disconnect;
    } else {
        operations << SequenceModel::ConnectA << SequenceModel::ConnectB;
    }
    if (connected && edition && m_window->action("actionRead")->isEnabled()) {
        operations << SequenceModel::ReadAll << SequenceModel::WriteAll << SequenceModel::ReadArea
                   << SequenceModel::WriteArea << SequenceModel::ReadSettings
                   << SequenceModel::WriteSettings;
    }
    if (edition && rows > 3) {
        operations << SequenceModel::EditArea << SequenceModel::Undo << SequenceModel::Redo
                   << SequenceModel::PasteTable;
        const QAction* rotate = m_window->areaMenu()->action(AreaActionMemu::RotateAction);
        if (rotate->isVisible() && rotate->isEnabled()) {
            operations << SequenceModel::RotateAll;
        }
    }
    if (edition && m_window->settingsPage()->settingCount() > 0) {
        operations << SequenceModel::EditSetting;
    }
    if (edition && m_window->mapPanel()->count() > 0) {
        operations << SequenceModel::EditMap;
    }
    if (m_window->action("action_Save")->isEnabled()) {
        operations << SequenceModel::NewProject << SequenceModel::Open << SequenceModel::Save
                   << SequenceModel::SaveAs << SequenceModel::Import << SequenceModel::Export;
    }
    if (connected && edition && rows > 3) {
        operations << SequenceModel::Teach;
    }
    if (m_window->logPlayer()->isLogOpen()) {
        operations << SequenceModel::CloseLog;
    } else if (!m_scanLog.isEmpty()) {
        operations << SequenceModel::OpenLog;
    }
    operations << (edition ? SequenceModel::MonitoringMode : SequenceModel::EditionMode);
    return operations;
}

Operation SequenceDriver::pick(std::mt19937* random) const
{
    const QList<Operation> operations = offered();
    int total = 0;
    for (Operation operation : operations) {
        total += weight(operation);
    }
    int at = uniform(random, 0, total - 1);
    for (Operation operation : operations) {
        at -= weight(operation);
        if (at < 0) {
            return operation;
        }
    }
    return operations.constLast();
}

bool SequenceDriver::talksToSensor(Operation operation)
{
    switch (operation) {
        case SequenceModel::ConnectA:
        case SequenceModel::ConnectB:
        case SequenceModel::ReadAll:
        case SequenceModel::WriteAll:
        case SequenceModel::ReadArea:
        case SequenceModel::WriteArea:
        case SequenceModel::ReadSettings:
        case SequenceModel::WriteSettings:
        case SequenceModel::EditionMode:
        case SequenceModel::MonitoringMode:
            return true;
        default:
            break;
    }
    return false;
}

bool SequenceDriver::dumps(QMap<QString, Items>* dumps) const
{
    for (auto it = m_emulators.begin(); it != m_emulators.end(); ++it) {
        QList<QByteArray> entries;
        if (!it.value()->dump(&entries)) {
            return false;
        }
        dumps->insert(it.key(), ProjectItems::fromDump(entries));
    }
    return true;
}

bool SequenceDriver::perform(Operation operation, std::mt19937* random,
                             SequenceModel::Evidence* evidence, QString* description)
{
    evidence->operation = operation;
    evidence->connectedBefore = connectedSensor();
    *description = SequenceModel::operationName(operation);
    const int boxesFrom = m_dialogs->boxCount();
    for (EmulatorProcess* each : m_emulators) {
        QList<QByteArray> ignored;
        if (!each->requests(&ignored)) {
            return false;
        }
    }

    // The sensor the operation talks to: the one it connects to, else the connected one.
    QString target = evidence->connectedBefore;
    if (operation == SequenceModel::ConnectA || operation == SequenceModel::ConnectB) {
        target = operation == SequenceModel::ConnectA ? QStringLiteral("A") : QStringLiteral("B");
    }
    std::unique_ptr<RandomCancel> cancel;
    if (talksToSensor(operation) && !target.isEmpty()) {
        const int roll = uniform(random, 0, 99);
        const Fault fault = roll < 55   ? NoFault
                            : roll < 70 ? SlowSensor
                            : roll < 85 ? CancelAtRandom
                                        : LinkCut;
        EmulatorProcess* sensor = emulator(target);
        if (fault == SlowSensor || fault == CancelAtRandom) {
            const int late = uniform(random, 30, 250);
            sensor->control("late " + QByteArray::number(late));
            *description += QStringLiteral(" [sensor %1 answers %2 ms late").arg(target).arg(late);
            if (fault == CancelAtRandom) {
                const int request = uniform(random, 1, 40);
                cancel = std::make_unique<RandomCancel>(request, sensor);
                *description += QStringLiteral(", Cancel at request %1").arg(request);
            }
            *description += QLatin1Char(']');
        } else if (fault == LinkCut) {
            const int after = uniform(random, 1, 60);
            sensor->control("cut after " + QByteArray::number(after));
            evidence->linkCut = true;
            *description +=
                QStringLiteral(" [sensor %1 drops the link at request %2]").arg(target).arg(after);
        }
    }

    run(operation, random, evidence, description);
    const bool settled = m_window->settle();
    for (EmulatorProcess* each : m_emulators) {
        if (!each->control("clear") || !each->control("late 0")) {
            return false;
        }
    }
    if (!m_window->settle()) {
        return false;
    }
    // A failed connect brings up the welcome dialog; the user closes it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<WelcomeDialog*>(widget) && widget->isVisible()) {
            widget->hide();
        }
    }
    m_dialogs->dropUnusedFileNames();

    evidence->boxes = m_dialogs->boxesSince(boxesFrom);
    for (auto it = m_emulators.begin(); it != m_emulators.end(); ++it) {
        QList<QByteArray> requests;
        if (!it.value()->requests(&requests)) {
            return false;
        }
        if (cancel && it.key() == target) {
            // The requests it took from the emulator while it waited belong to the step too.
            if (cancel->pressed()) {
                evidence->cancelPressed = true;
                evidence->requestsAfterCancel.insert(it.key(), requests);
                *description += QStringLiteral(" (Cancel pressed)");
            }
            requests = cancel->requestsBefore() + requests;
        }
        evidence->requests.insert(it.key(), requests);
    }
    cancel.reset();
    if (!dumps(&evidence->sensors)) {
        return false;
    }
    evidence->window = m_window->items();
    evidence->connectedAfter = connectedSensor();
    evidence->sensorCopies = m_window->sensorCopies();
    evidence->filename = m_window->filename();
    evidence->editionAfter = m_window->isEdition();
    return settled;
}

void SequenceDriver::run(Operation operation, std::mt19937* random,
                         SequenceModel::Evidence* evidence, QString* description)
{
    switch (operation) {
        case SequenceModel::ConnectA:
            connectTo(QStringLiteral("A"));
            break;
        case SequenceModel::ConnectB:
            connectTo(QStringLiteral("B"));
            break;
        case SequenceModel::Disconnect:
            m_window->press(QStringLiteral("Ctrl+Shift+D"));
            break;
        case SequenceModel::ReadAll:
            m_window->press(QStringLiteral("Ctrl+Shift+R"));
            break;
        case SequenceModel::WriteAll:
            m_window->press(QStringLiteral("Ctrl+Shift+W"));
            break;
        case SequenceModel::ReadArea:
        case SequenceModel::WriteArea: {
            evidence->row = pickArea(random, uniform(random, 0, 9) > 0);
            *description += QStringLiteral(" of area %1").arg(evidence->row);
            selectArea(evidence->row);
            QAction* action = m_window->areaMenu()->action(operation == SequenceModel::ReadArea
                                                               ? AreaActionMemu::ReadAction
                                                               : AreaActionMemu::WriteAction);
            if (action->isEnabled()) {
                action->trigger();
            } else {
                *description += QStringLiteral(" (not offered)");
            }
            break;
        }
        case SequenceModel::ReadSettings:
        case SequenceModel::WriteSettings: {
            m_window->showDock("settingsDock", "actionSettings");
            auto* button = m_window->settingsPage()->findChild<QToolButton*>(
                operation == SequenceModel::ReadSettings ? QStringLiteral("readButton")
                                                         : QStringLiteral("writeButton"));
            if (button && button->isEnabled()) {
                button->click();
            } else {
                *description += QStringLiteral(" (not offered)");
            }
            break;
        }
        case SequenceModel::EditArea:
            editArea(random, evidence, description);
            break;
        case SequenceModel::RotateAll:
            rotateAll(random, description);
            break;
        case SequenceModel::EditSetting:
            editSetting(random, evidence, description);
            break;
        case SequenceModel::EditMap:
            editMap(random, description);
            break;
        case SequenceModel::Undo:
        case SequenceModel::Redo: {
            evidence->row = pickArea(random, true);
            *description += QStringLiteral(" on area %1").arg(evidence->row);
            selectArea(evidence->row);
            QAction* action = m_window->areaMenu()->action(operation == SequenceModel::Undo
                                                               ? AreaActionMemu::UndoAction
                                                               : AreaActionMemu::RedoAction);
            if (action->isEnabled()) {
                action->trigger();
            } else {
                *description += QStringLiteral(" (nothing to do)");
            }
            break;
        }
        case SequenceModel::PasteTable:
            pasteTable(random, evidence, description);
            break;
        case SequenceModel::NewProject:
            newProject();
            break;
        case SequenceModel::Open:
        case SequenceModel::Import: {
            const bool import = operation == SequenceModel::Import;
            evidence->path = pickFile(
                random, import ? QStringList{"arax", "xml", "ara", "zar"} : QStringList{"arax"});
            *description += QStringLiteral(" \"%1\"").arg(QFileInfo(evidence->path).fileName());
            m_dialogs->answerFileName(evidence->path);
            m_window->press(import ? QStringLiteral("Ctrl+Shift+O") : QStringLiteral("Ctrl+O"));
            break;
        }
        case SequenceModel::Save:
        case SequenceModel::SaveAs: {
            const QString path = newFileName(QStringLiteral("arax"));
            m_dialogs->answerFileName(path);
            *description +=
                QStringLiteral(" (name if asked: \"%1\")").arg(QFileInfo(path).fileName());
            m_window->press(operation == SequenceModel::Save ? QStringLiteral("Ctrl+S")
                                                             : QStringLiteral("Ctrl+Shift+S"));
            break;
        }
        case SequenceModel::Export:
            evidence->path = newFileName(QStringLiteral("xml"));
            *description += QStringLiteral(" \"%1\"").arg(QFileInfo(evidence->path).fileName());
            m_dialogs->answerFileName(evidence->path);
            m_window->action("actionExport")->trigger();
            break;
        case SequenceModel::EditionMode:
            m_window->press(QStringLiteral("Ctrl+Alt+E"));
            break;
        case SequenceModel::MonitoringMode:
            m_window->press(QStringLiteral("Ctrl+Alt+M"));
            break;
        case SequenceModel::OpenLog:
            openLog(description);
            break;
        case SequenceModel::CloseLog:
            closeLog(description);
            break;
        case SequenceModel::Teach:
            teach(evidence, random, description);
            break;
    }
}

void SequenceDriver::openLog(QString* description)
{
    QAction* play = m_window->action("actionPlay");
    QAction* replay = m_window->action("actionReplay");
    // The live scan stops first: the player is offered only then.
    if (play->isChecked() && play->isEnabled()) {
        play->trigger();
    }
    if (!QTest::qWaitFor([replay] { return replay->isEnabled(); }, 10000)) {
        *description += QStringLiteral(" (Replay not offered)");
        return;
    }
    if (!replay->isChecked()) {
        replay->trigger();
    }
    LogPlayerWidget* player = m_window->logPlayer();
    // Opening the log starts its replay at once, and what the replay's start asks and does is
    // over when the open is; the short replay itself is let run to its end.
    QSignalSpy ended(player, &LogPlayerWidget::readingStopped);
    m_dialogs->answerFileName(m_scanLog);
    player->findChild<QToolButton*>(QStringLiteral("openButton"))->click();
    if (!player->isLogOpen()) {
        *description += QStringLiteral(" (not opened)");
        return;
    }
    if (QTest::qWaitFor([&ended] { return ended.count() > 0; }, 10000)) {
        *description += QStringLiteral(", replayed");
    }
}

void SequenceDriver::closeLog(QString* description)
{
    QAction* replay = m_window->action("actionReplay");
    if (replay->isChecked()) {
        replay->trigger();
    }
    QAction* play = m_window->action("actionPlay");
    if (m_window->isConnected() && play->isEnabled() && !play->isChecked()) {
        play->trigger();
        *description += QStringLiteral(", live scan again");
    }
}

void SequenceDriver::teach(SequenceModel::Evidence* evidence, std::mt19937* random,
                           QString* description)
{
    evidence->row = pickArea(random, true);
    *description += QStringLiteral(" area %1").arg(evidence->row);
    selectArea(evidence->row);
    RegionView* view = nullptr;
    for (RegionView* each : m_window->window()->findChildren<RegionView*>()) {
        if (each->isVisible()) {
            view = each;
            break;
        }
    }
    if (!view || view->extraTab()->count() <= RegionView::TeachingTab) {
        *description += QStringLiteral(" (no teaching page)");
        return;
    }
    view->extraTab()->setCurrentIndex(RegionView::TeachingTab);
    auto* button = view->teachingForm()->findChild<QToolButton*>(QStringLiteral("teachingButton"));
    if (!button || !button->isEnabled() || !view->teachingRegionItem()) {
        *description += QStringLiteral(" (Teach not offered)");
        return;
    }
    // The teaching region marked around the sensor, as the user drags its corners.
    view->teachingRegionItem()->itemMoved(0, QPointF(-3000, -3000));
    view->teachingRegionItem()->itemMoved(2, QPointF(3000, 3000));
    QTest::mousePress(button, Qt::LeftButton);
    const bool outline =
        QTest::qWaitFor([view] { return !view->teachingPathItem()->path().isEmpty(); }, 10000);
    QTest::mouseRelease(button, Qt::LeftButton);
    const bool ended =
        QTest::qWaitFor([view] { return !view->teachingForm()->isTeaching(); }, 10000);
    if (!outline || !ended) {
        *description += outline ? QStringLiteral(" (the run did not end)")
                                : QStringLiteral(" (no outline came)");
    }
}

void SequenceDriver::connectTo(const QString& name)
{
    EthernetConnectionWidget* form = m_window->ethernetForm();
    auto* address = form->findChild<QLineEdit*>(QStringLiteral("address_lineedit_"));
    auto* port = form->findChild<QSpinBox*>(QStringLiteral("port_spinbox_"));
    address->setText(QStringLiteral("127.0.0.1"));
    port->setValue(emulator(name)->port());
    m_window->press(QStringLiteral("Ctrl+Shift+C"));
}

void SequenceDriver::selectArea(int row) const
{
    m_window->areaSelector()->setCurrentSelectedIndex(row);
}

int SequenceDriver::pickArea(std::mt19937* random, bool editableOnly) const
{
    const int rows = m_window->areas()->rowCount();
    // Area 0 switches the laser off and areas 1 and 2 are output demos: a user mostly edits
    // the others, and sometimes tries these.
    return uniform(random, editableOnly ? 3 : 1, qMax(3, qMin(rows - 1, 12)));
}

void SequenceDriver::editArea(std::mt19937* random, SequenceModel::Evidence* evidence,
                              QString* description)
{
    AreaActionMemu* menu = m_window->areaMenu();
    evidence->row = pickArea(random, true);
    const int variant = uniform(random, 0, 3);
    if (variant == 0) {
        const int source = pickArea(random, false);
        selectArea(source);
        menu->action(AreaActionMemu::CopyAction)->trigger();
        *description +=
            QStringLiteral(": copy area %1, paste on area %2").arg(source).arg(evidence->row);
        selectArea(evidence->row);
        if (menu->action(AreaActionMemu::PasteAction)->isEnabled()) {
            menu->action(AreaActionMemu::PasteAction)->trigger();
        }
        return;
    }
    evidence->key = variant == 1   ? QStringLiteral("delete")
                    : variant == 2 ? QStringLiteral("cut")
                                   : QStringLiteral("reset");
    const AreaActionMemu::AreaAction action = variant == 1   ? AreaActionMemu::DeleteAction
                                              : variant == 2 ? AreaActionMemu::CutAction
                                                             : AreaActionMemu::ResetAction;
    *description += QStringLiteral(": %1 area %2").arg(evidence->key).arg(evidence->row);
    selectArea(evidence->row);
    if (menu->action(action)->isEnabled()) {
        menu->action(action)->trigger();
    } else {
        *description += QStringLiteral(" (not offered)");
    }
}

void SequenceDriver::rotateAll(std::mt19937* random, QString* description)
{
    AreaActionMemu* menu = m_window->areaMenu();
    const int degrees = uniform(random, 1, 9) * 5 * (uniform(random, 0, 1) ? 1 : -1);
    *description += QStringLiteral(" by %1 deg").arg(degrees);
    menu->rotateSpinBox()->setValue(degrees);
    menu->rotateButton()->click();
}

void SequenceDriver::editSetting(std::mt19937* random, SequenceModel::Evidence* evidence,
                                 QString* description)
{
    m_window->showDock("settingsDock", "actionSettings");
    SettingsContainerWidget* page = m_window->settingsPage()->page();
    const bool name = uniform(random, 0, 1) == 0;
    evidence->key = name ? QStringLiteral("sensor_name") : QStringLiteral("response_time");
    ParameterRecord* record = page->find(
        [evidence](ParameterRecord* r) { return r->name() == evidence->key.toLatin1(); });
    if (!record || !record->parameter()) {
        *description += QStringLiteral(" %1 (not shown)").arg(evidence->key);
        return;
    }
    QWidget* widget = record->parameter()->manager()->widget();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const QString text = QStringLiteral("DOCK%1").arg(uniform(random, 1, 99));
        *description += QStringLiteral(": sensor_name \"%1\"").arg(text);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        const int index = uniform(random, 0, qMax(0, box->count() - 1));
        *description += QStringLiteral(": response_time \"%1\"").arg(box->itemText(index));
        box->setCurrentIndex(index);
    }
}

void SequenceDriver::editMap(std::mt19937* random, QString* description)
{
    m_window->showDock("areaInputMapDock", "actionAreaInputMap");
    AreaInputMapWidget* panel = m_window->mapPanel();
    AreaInputMapTableView* view = panel->view();
    const int input = uniform(random, 0, panel->count() - 1);
    const QModelIndex index = view->model()->index(input, AreaInputMapTableModel::AreaNumberColumn);
    view->setCurrentIndex(index);
    view->edit(index);
    QComboBox* editor = nullptr;
    for (QComboBox* box : view->findChildren<QComboBox*>()) {
        if (box->isVisible()) {
            editor = box;
        }
    }
    if (!editor) {
        *description += QStringLiteral(": input %1 (no editor)").arg(input);
        return;
    }
    const int area = uniform(random, 0, qMax(0, editor->count() - 1));
    *description += QStringLiteral(": input %1 to \"%2\"").arg(input).arg(editor->itemText(area));
    editor->hidePopup();
    editor->setCurrentIndex(area);
}

void SequenceDriver::pasteTable(std::mt19937* random, SequenceModel::Evidence* evidence,
                                QString* description)
{
    evidence->row = pickArea(random, true);
    selectArea(evidence->row);
    ControlsTable* table = nullptr;
    for (ControlsTable* each : m_window->window()->findChildren<ControlsTable*>()) {
        if (each->isVisible() && each->pasteAction()) {
            table = each;
            break;
        }
    }
    QStringList points;
    const int count = uniform(random, 3, 5);
    for (int i = 0; i < count; ++i) {
        points << QStringLiteral("%1,%2")
                      .arg(uniform(random, 5, 25) * 100)
                      .arg(uniform(random, -12, 12) * 100);
    }
    *description += QStringLiteral(" on area %1: %2").arg(evidence->row).arg(points.join(' '));
    if (!table) {
        *description += QStringLiteral(" (no table shown)");
        return;
    }
    QApplication::clipboard()->setText(points.join(QLatin1Char('\n')));
    table->setFocus();
    table->pasteAction()->trigger();
}

void SequenceDriver::newProject()
{
    // The New menu offers the connected sensor's model only; without one, every model: the
    // user picks the one both emulated sensors are.
    auto* menu = m_window->window()->findChild<QMenu*>(QStringLiteral("menu_New"));
    for (QAction* action : menu->actions()) {
        if (action->text() == QLatin1String("ZX-EMU-40 Full") && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
}

QString SequenceDriver::pickFile(std::mt19937* random, const QStringList& suffixes) const
{
    QStringList candidates;
    for (const QString& path : m_written) {
        if (suffixes.contains(QFileInfo(path).suffix())) {
            candidates << path;
        }
    }
    const int roll = uniform(random, 0, 99);
    if (roll < 10) {
        return QString();
    }
    if (roll < 15) {
        return QDir(m_folder).filePath(QStringLiteral("gone.arax"));
    }
    if (roll < 35 || candidates.isEmpty()) {
        QStringList fixtures;
        for (const QString& name : {QStringLiteral("two-areas.ara"), QStringLiteral("one-area.zar"),
                                    QStringLiteral("area2.xml")}) {
            if (suffixes.contains(QFileInfo(name).suffix())) {
                fixtures << QDir(m_fixtures).filePath(name);
            }
        }
        if (!fixtures.isEmpty()) {
            return fixtures.at(uniform(random, 0, fixtures.size() - 1));
        }
        if (candidates.isEmpty()) {
            return QString();
        }
    }
    return candidates.at(uniform(random, 0, candidates.size() - 1));
}

QString SequenceDriver::newFileName(const QString& suffix)
{
    const QString path =
        QDir(m_folder).filePath(QStringLiteral("project-%1.%2").arg(++m_files).arg(suffix));
    m_written << path;
    return path;
}
