#include "sequencewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include "app/connectionwidget.h"
#include "app/ethernetconnectionwidget.h"
#include "app/mainwindow.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "framework/operationprogress.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingscontent.h"
#include "framework/settingsdialog.h"
#include "logs/logplayerwidget.h"
#include "panels/areainputmaptext.h"
#include "panels/areainputmapwidget.h"
#include "storage/fileareamanager.h"

SequenceWindow::SequenceWindow(MainWindow* window)
    : m_window(window)
{}

Items SequenceWindow::items() const
{
    Items items;
    if (AreaTableModel* table = areas()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            items.insert(ProjectItems::areaKey(row), table->localContent(row).trimmed());
        }
    }
    if (SettingsDialog* page = settingsPage()) {
        ProjectItems::addSettings(page->content(), &items);
    }
    // A window without a sensor model has no map rows yet: no map to hold.
    AreaInputMapWidget* map = mapPanel();
    if (map && map->count() > 0) {
        items.insert(ProjectItems::mapKey(), map->content().trimmed());
    }
    return items;
}

Items SequenceWindow::sensorCopies() const
{
    Items items;
    if (AreaTableModel* table = areas()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            items.insert(ProjectItems::areaKey(row), table->remoteContent(row).trimmed());
        }
    }
    if (SettingsDialog* page = settingsPage()) {
        page->page()->forEach([&items](ParameterRecord* record) {
            items.insert(ProjectItems::settingKey(QString::fromLatin1(record->name())),
                         settingsContentText(record->remoteValue()));
        });
    }
    AreaInputMapWidget* map = mapPanel();
    if (map && map->count() > 0) {
        QVector<int> entries;
        for (int input = 0; input < map->count(); ++input) {
            entries << map->remoteArea(input);
        }
        items.insert(ProjectItems::mapKey(), areaInputMapText(entries).trimmed());
    }
    return items;
}

QSet<QString> SequenceWindow::sharedParameterAreas() const
{
    QSet<QString> keys;
    if (AreaTableModel* table = areas()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const QSharedPointer<AreaObject> area = table->localArea(row);
            if (area && area->globalParams()) {
                keys.insert(ProjectItems::areaKey(row));
            }
        }
    }
    return keys;
}

QSet<QString> SequenceWindow::passedOverAreas() const
{
    QSet<QString> keys;
    if (AreaTableModel* table = areas()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (!table->isAreaEditable(row)) {
                keys.insert(ProjectItems::areaKey(row));
            }
        }
    }
    return keys;
}

QString SequenceWindow::filename() const
{
    const auto* files = m_window->findChild<FileAreaManager*>();
    const QString name = files ? files->filename() : QString();
    // The window names a project without a file "*".
    return name == QLatin1String("*") ? QString() : name;
}

bool SequenceWindow::isConnected() const
{
    for (const QLabel* label : m_window->findChildren<QLabel*>()) {
        if (label->toolTip() == QLatin1String("Sensor connected")) {
            return true;
        }
    }
    return false;
}

int SequenceWindow::formPort() const
{
    const auto* port = ethernetForm()->findChild<QSpinBox*>(QStringLiteral("port_spinbox_"));
    return port ? port->value() : -1;
}

bool SequenceWindow::isEdition() const
{
    return action("actionEdition")->isChecked();
}

QAction* SequenceWindow::action(const char* name) const
{
    return m_window->findChild<QAction*>(QString::fromLatin1(name));
}

AreaActionMemu* SequenceWindow::areaMenu() const
{
    return m_window->findChild<AreaActionMemu*>();
}

AreaTableView* SequenceWindow::areaSelector() const
{
    return m_window->findChild<AreaTableView*>(QStringLiteral("areaSelector"));
}

AreaTableModel* SequenceWindow::areas() const
{
    return m_window->findChild<AreaTableModel*>();
}

SettingsDialog* SequenceWindow::settingsPage() const
{
    return m_window->findChild<SettingsDialog*>(QStringLiteral("settingsWidget"));
}

AreaInputMapWidget* SequenceWindow::mapPanel() const
{
    return m_window->findChild<AreaInputMapWidget*>(QStringLiteral("areaInputMapWidget"));
}

LogPlayerWidget* SequenceWindow::logPlayer() const
{
    return m_window->findChild<LogPlayerWidget*>(QStringLiteral("logPlayerWidget"));
}

EthernetConnectionWidget* SequenceWindow::ethernetForm() const
{
    // The welcome dialog has a form of its own; the tool bar's is the window's.
    return m_window->findChild<EthernetConnectionWidget*>(
        QStringLiteral("EthernetConnectionWidgetForm"));
}

ConnectionWidget* SequenceWindow::connections() const
{
    return m_window->findChild<ConnectionWidget*>();
}

QList<OperationProgress*> SequenceWindow::cancellableOverlays()
{
    QList<OperationProgress*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* overlay = qobject_cast<OperationProgress*>(widget);
        if (!overlay || !overlay->isVisible()) {
            continue;
        }
        const auto* cancel = overlay->findChild<QAbstractButton*>(QStringLiteral("cancelButton"));
        if (cancel && cancel->isVisible() && cancel->isEnabled()) {
            shown << overlay;
        }
    }
    return shown;
}

bool SequenceWindow::settle(int timeoutMs) const
{
    const auto atRest = [this] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<OperationProgress*>(widget) && widget->isVisible()) {
                return false;
            }
        }
        return !connections()->isReconnectPending() && !QApplication::activeModalWidget();
    };
    // The window takes a lost link up again from its event loop once the operation is over:
    // a first look at rest is followed by a second, after the timers due now had their turn.
    if (!QTest::qWaitFor(atRest, timeoutMs)) {
        return false;
    }
    QCoreApplication::processEvents();
    return QTest::qWaitFor(atRest, timeoutMs);
}

void SequenceWindow::press(const QString& keys) const
{
    // The overlays of the sensor's exchanges take the activation while they show.
    QApplication::setActiveWindow(m_window);
    QTest::keySequence(m_window, QKeySequence(keys));
}

void SequenceWindow::showDock(const char* dock, const char* actionName) const
{
    auto* widget = m_window->findChild<QDockWidget*>(QString::fromLatin1(dock));
    if (widget && !widget->isVisible()) {
        QAction* toggle = action(actionName);
        if (toggle && toggle->isEnabled()) {
            toggle->trigger();
        }
    }
}
