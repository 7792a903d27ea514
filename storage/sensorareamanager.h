#ifndef SENSORAREAMANAGER_H
#define SENSORAREAMANAGER_H

#include <QList>
#include <QPointer>
#include <QVector>

#include "framework/skarnelplugin.h"

class AreaActionRequests;
class AreaReadWriter;
class AreaTableModel;

/// Moves areas between the area table and the sensor: all areas read into the remote copies,
/// changed areas written, single areas on request, and the sensor's verdict on every write.
class SensorAreaManager : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit SensorAreaManager(QWidget* parent = nullptr);
    ~SensorAreaManager() override;

    QString title() const override;
    void setSensor(AreaSensor* device) override;
    void setAreaModel(AreaTableModel* model);
    /// The requests of the area table's context menu; null drops the current one.
    void setAreaActionMenu(AreaActionRequests* menu);
    void setAreaParameterType(int type);
    AreaReadWriter* readWriter() const;
    /// A transfer is running; every slot refuses to start another meanwhile.
    bool isTransferring() const { return m_transferring; }

    /// One flag per area row from 1 to `maxAreas` - 1: the sensor refused a region of it. A
    /// string of another length than the sensor's region count says nothing reliable: every
    /// flag is set.
    static QVector<bool> areaErrorFlags(const QByteArray& failures, int maxAreas, int maxRegions);

public slots:
    /// Reads every area but the laser-off area into the remote copies; false when cancelled or
    /// not possible.
    bool loadRemoteAreas();
    void readAllFromSensor();
    void writeAllToSensor();
    void readOneAreaFromSensor(int id);
    void writeOneAreaToSensor(int id);
    void sensorCommunicationReady();

private:
    class TransferScope;

    bool canTransfer() const;
    bool readAreaRow(int row);
    bool writeAreaRow(int row, bool force);
    void checkAreaErrors();
    /// Rows written since the last check whose commit the sensor has still to confirm.
    void confirmWritten(int row);
    void reportReadFailures(const QList<int>& rows);
    bool supportsAreaCommit() const;

    QPointer<AreaTableModel> m_areaModel;
    QPointer<AreaActionRequests> m_actionMenu;
    QPointer<AreaReadWriter> m_readWriter;
    QList<int> m_awaitingCommit;
    bool m_transferring = false;
};

#endif
