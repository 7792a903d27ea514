#include "sequencedriver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/ethernetconnectionwidget.h"
#include "app/welcomedialog.h"
#include "areas/areatablemodel.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "logs/logplayerwidget.h"
#include "panels/areainputmapwidget.h"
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
                // A write's Cancel also comes while the sensor takes its time over the commit.
                const bool writes =
                    operation == SequenceModel::WriteAll || operation == SequenceModel::WriteArea;
                if (writes && uniform(random, 0, 1) == 0) {
                    sensor->control("hold AC");
                    cancel = std::make_unique<RandomCancel>(QByteArray("AC"), sensor);
                    *description += QStringLiteral(", Cancel at the commit");
                } else {
                    cancel = std::make_unique<RandomCancel>(request, sensor);
                    *description += QStringLiteral(", Cancel at request %1").arg(request);
                }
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
    if (SettingsDialog* page = m_window->settingsPage()) {
        page->page()->forEach([evidence](ParameterRecord* record) {
            if (const SettingField* field = record->parameter()) {
                evidence->settingKeys.insert(field->title(), QString::fromLatin1(record->name()));
            }
        });
    }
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
    evidence->sharedParameters = m_window->sharedParameterAreas();
    evidence->passedOver = m_window->passedOverAreas();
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
                evidence->offered = false;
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
                evidence->offered = false;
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
