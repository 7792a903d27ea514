#ifndef SEQUENCEWINDOW_H
#define SEQUENCEWINDOW_H

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include "projectitems.h"

class AreaActionMemu;
class AreaInputMapWidget;
class AreaTableModel;
class AreaTableView;
class ConnectionWidget;
class EthernetConnectionWidget;
class LogPlayerWidget;
class MainWindow;
class OperationProgress;
class QAction;
class SettingsDialog;

/// The composed window as the user of a sequence meets it: its actions, panels and forms,
/// found by the names the window gives them, and what it shows of the project.
class SequenceWindow
{
public:
    explicit SequenceWindow(MainWindow* window);

    MainWindow* window() const { return m_window; }

    /// What the window holds: every area's text, every setting, the area input map.
    Items items() const;
    /// The window's copies of what the connected sensor holds.
    Items sensorCopies() const;
    /// The areas whose regions the window gives the first region's parameters (per-area
    /// editing).
    QSet<QString> sharedParameterAreas() const;
    /// The areas the sensor does not take (laser-off, output demos): what the window holds
    /// there is the project's, never a change for the sensor.
    QSet<QString> passedOverAreas() const;
    /// The project's file, empty for none.
    QString filename() const;
    /// The status bar says a sensor is connected.
    bool isConnected() const;
    /// The port the Ethernet form names (the sensor it connects to).
    int formPort() const;
    bool isEdition() const;

    QAction* action(const char* name) const;
    AreaActionMemu* areaMenu() const;
    AreaTableView* areaSelector() const;
    AreaTableModel* areas() const;
    SettingsDialog* settingsPage() const;
    AreaInputMapWidget* mapPanel() const;
    LogPlayerWidget* logPlayer() const;
    EthernetConnectionWidget* ethernetForm() const;
    ConnectionWidget* connections() const;
    /// The progress overlays shown now, with a Cancel the user can press.
    static QList<OperationProgress*> cancellableOverlays();

    /// Waits until the window is at rest: no overlay shows, no reconnect is pending and no
    /// modal box is open; false when it is not within `timeoutMs`.
    bool settle(int timeoutMs = 60000) const;
    /// Presses a key sequence on the window, as its shortcuts take it.
    void press(const QString& keys) const;
    /// Shows a dock through its action, as a user opens the panel, unless it shows already.
    void showDock(const char* dock, const char* action) const;

private:
    QPointer<MainWindow> m_window;
};

#endif
