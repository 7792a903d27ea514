// The user's edits of the project in the window (an area through the area menu, the rotation,
// a coordinate table's Paste, a setting, a row of the area input map, teaching) and the log
// player's open and close.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "editor/areaactionmemu.h"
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
#include "sequencedialogs.h"
#include "sequencedriver.h"
#include "sequencewindow.h"

namespace {

int uniform(std::mt19937* random, int from, int to)
{
    return std::uniform_int_distribution<int>(from, to)(*random);
}

}  // namespace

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
