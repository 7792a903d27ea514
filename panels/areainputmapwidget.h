#ifndef AREAINPUTMAPWIDGET_H
#define AREAINPUTMAPWIDGET_H

#include <QPointer>
#include <QVector>

#include "areas/areatablemodel.h"
#include "framework/skarnelplugin.h"
#include "panels/areainputmapactionmenu.h"
#include "panels/areainputmaptabledelegate.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/areainputmaptableview.h"
#include "storage/areainputmapcontent.h"
#include "storage/areainputmaptable.h"

class LinkLoss;

namespace Ui {
class AreaInputMapWidget;
}

/// The area input map panel: which area each input number selects, in the edited (local) map
/// and in the sensor's (remote) one. It reads and writes the sensor's map, gives the map to the
/// project files as one line of text, and follows the area count of its area model.
class AreaInputMapWidget : public SkarnelPlugin,
                           public AreaInputMapContent,
                           public AreaInputMapTable
{
    Q_OBJECT
    Q_PROPERTY(ForceMode forceMode READ forceMode WRITE setForceMode)

public:
    enum ForceMode
    {
        Undefined = 0,
        Yes = 1,
        No = 2
    };
    Q_ENUM(ForceMode)

    explicit AreaInputMapWidget(QWidget* parent = nullptr);
    ~AreaInputMapWidget() override;

    QString title() const override;
    QIcon icon() const override;
    /// The row of Write, Reset, Default and Read, which a holder that scrolls the panel keeps
    /// outside the part that scrolls, in sight.
    QWidget* commands() const;
    void setSensor(AreaSensor* device) override;

    /// "Map=" and the local area of every input, two digits at least, joined by "|".
    QString content() const override;
    void setContent(const QString& content, const QStringList& exceptions) override;
    /// The sensor's (remote) map in the form of `content`.
    QString remoteContent() const;
    QObject* contentObject() override { return this; }
    /// The map model; null once it is gone.
    AreaInputMapTableModel* mapTableModel() override { return m_mapModel; }

    int count() const override { return m_mapModel ? m_mapModel->count() : 0; }
    int localArea(int input) const override;
    /// The area the sensor's own map selects for an input number; 0 outside the map.
    int remoteArea(int input) const override;
    bool isDirty() const;
    bool isDefault() const;
    ForceMode forceMode() const { return m_forceMode; }

    /// The table, set up first if the panel was never shown.
    AreaInputMapTableView* view() const;
    AreaInputMapTableDelegate* delegate() const { return m_delegate; }
    AreaInputMapActionMenu* actionMenu() const { return m_actionMenu; }

public slots:
    /// True when the sensor-side map now holds what the sensor sent, or the sensor has no map
    /// (both maps became the default); false when nothing usable was read, or the read was
    /// cancelled or its link lost (which it tells), so that callers keep the local map.
    bool readSettings(bool referenceOnly = false);
    /// False when nothing was written, the sensor refused the map, or its protection could not
    /// be given back.
    bool writeSettings();
    bool writeModifiedSettings();
    void initialize();
    void readButtonClicked();
    void writeButtonClicked();
    void defaultSettings();
    void cleanSettings() override;
    void resetSettings() override;
    void initSettings();
    void setContent(const QString& content);
    void setRemoteContent(const QString& content);
    /// The map follows the model's area count; a new count starts from the default map.
    void setAreaModel(AreaTableModel* model);
    void setMapTableModel(AreaInputMapTableModel* model);
    void sensorCommunicationReady();
    void setForceMode(ForceMode forceMode);

signals:
    void areaInputMapChanged();
    /// A read of the map completed: the remote map is the sensor's, and with `taken` the local
    /// map took it as well.
    void sensorMapRead(bool taken);
    /// The sensor took the local map: the remote map is that now.
    void sensorMapWritten();
    /// A read or write was cut short: which map the sensor holds is not known.
    void sensorMapInDoubt();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void enableSensorButtons();
    void disableSensorButtons();

private:
    /// Its Write, Reset, Default and Read keep their texts whole in the language shown.
    void keepCommandTextsWhole();
    bool isSensorConnected() const;
    bool supportsMap() const;
    void reportNotConnected();
    /// Switches a protected sensor to no-protection mode; true when this switched it, the
    /// sensor may have taken the request without answering, or the window still owed it its
    /// protection: its protection is owed back.
    bool leaveProtection();
    /// Sends the local map; true once the sensor took it.
    bool sendMap();
    /// Writes the map (with `send`) under the sensor's protection lifted and given back, then
    /// tells what became of both; a success only with `announce`.
    bool writeMap(bool send, bool announce);
    /// Tells that the map was not written, and `protection` when it could not be given back.
    void reportNotWritten(const LinkLoss& loss, const QString& protection);
    QMessageBox::StandardButton askWarning(const QString& text, const QString& informative);
    void updateAreaCount();
    /// Hands the map to its table, once: on the panel's first showing, the first map with
    /// inputs, or the first use of the table from outside, whichever comes first.
    void attachTable() const;

    Ui::AreaInputMapWidget* ui;
    QPointer<AreaInputMapTableDelegate> m_delegate;
    QPointer<AreaInputMapTableModel> m_mapModel;
    QPointer<AreaInputMapTableView> m_view;
    QPointer<AreaInputMapActionMenu> m_actionMenu;
    QPointer<AreaTableModel> m_areaModel;
    /// The model built with the panel: the table shows it, whatever setMapTableModel is given.
    QPointer<AreaInputMapTableModel> m_viewModel;
    ForceMode m_forceMode = Undefined;
    /// Whether the table has its model; the const accessor of the table sets it up too.
    mutable bool m_tableAttached = false;
};

#endif
