#ifndef AREASENSOR_H
#define AREASENSOR_H

#include <QByteArray>
#include <QObject>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector>

#include "sensor/converter.h"
#include "sensor/exchangegate.h"
#include "sensor/kivinformation.h"
#include "sensor/kivparameter.h"
#include "sensor/qzelprotocoltransaction.h"

class MeasurementWorker;
class QZelConnection;
class QZelLAProtocol;

/// The connected scanning sensor as the rest of the program sees it. Every operation blocks the
/// calling thread until the sensor has answered or the time-out has run out.
class AreaSensor : public QObject
{
    Q_OBJECT

public:
    enum ProtectionMode
    {
        PROTECTION_MODE = 0,
        NON_PROTECTION_MODE = 1
    };
    Q_ENUM(ProtectionMode)

    enum CompansationTableMode
    {
        COMPANSATIONRANGE_MODE = 0,
        COMPANSATIONINTENSITY_MODE = 1
    };
    Q_ENUM(CompansationTableMode)

    enum SensorSoftwareMode
    {
        UNKNOWN_SENSOR_MODE = 0,
        BOOTLOADER_MODE = 1,
        FIRMWARE_MODE = 2
    };
    Q_ENUM(SensorSoftwareMode)

    /// What a scan request asks for; the range is always part of it.
    enum MeasurementType
    {
        RangeType = 1,
        LevelType = 2,
        RangeOnlyType = 1,
        RangeLevelType = 3,
        MasterSlaveType = 4,
        MS_RangeOnlyType = 5,
        MS_RangeLevelType = 7
    };
    Q_DECLARE_FLAGS(MeasurementTypes, MeasurementType)
    Q_FLAG(MeasurementTypes)

    /// The region packet layout an area transfer uses.
    enum RegionReceptionFlag
    {
        DefaultMode = 1,
        HysteresisExtMode = 2,
        BlackNonDetectionMode = 4,
        RainFilterMode = 8,
        UnsupportedMode = 16,
        RetroReflectorMode = 32,
        RegionMinWidthMode = 64,
        VariableAreaMode = 128
    };
    Q_DECLARE_FLAGS(RegionReceptionMode, RegionReceptionFlag)
    Q_FLAG(RegionReceptionMode)

    explicit AreaSensor(QObject* parent = nullptr);
    ~AreaSensor() override;

    /// What lets one exchange at a time use the link, and follows the user's requests that
    /// run as sequences of exchanges.
    ExchangeGate& exchangeGate() { return m_exchangeGate; }

public slots:
    virtual QString errorString() = 0;
    virtual bool open(const char* device, long baudrate) = 0;
    virtual void setConnection(QZelConnection* connection) = 0;
    virtual void setProtocol(QZelLAProtocol* protocol) = 0;
    virtual void removeConnection() = 0;
    virtual QZelConnection* connection() = 0;
    virtual void close() = 0;
    virtual bool isConnected() = 0;
    virtual void startContinuousMeasurement() = 0;
    virtual void stopContinuousMeasurement() = 0;
    virtual void setMeasurementTypes(AreaSensor::MeasurementTypes types) = 0;
    virtual AreaSensor::MeasurementTypes measurementTypes() = 0;
    virtual QZelProtocolTransaction requestMeasurement(bool continuous) = 0;
    virtual QZelProtocolTransaction requestVariableArea(bool continuous) = 0;
    virtual KivInformation* getInformation(bool force) = 0;
    virtual KivParameter* getParameters(bool force) = 0;
    virtual Converter getConverter() = 0;
    virtual Converter getAreaConverter() = 0;
    virtual QByteArray getParameterValue(QByteArray key, QByteArray value,
                                         KivParameter::AccessLevel level) = 0;
    virtual bool setParameterValue(QByteArray key, QByteArray value,
                                   KivParameter::AccessLevel level) = 0;
    virtual QVector<int> getMapValue() = 0;
    virtual bool setMapValue(QVector<int> value) = 0;
    virtual bool initMapValue() = 0;
    virtual QByteArray getRegion(int areaId, int regionId,
                                 AreaSensor::RegionReceptionMode mode) = 0;
    virtual bool setArea(QByteArray content, AreaSensor::RegionReceptionMode mode) = 0;
    virtual QByteArray acquireWave(int first, int second, int width) = 0;
    virtual QByteArray acquireTdcWave(int first, int second, int width) = 0;
    virtual bool setProtectionMode(AreaSensor::ProtectionMode mode) = 0;
    virtual bool isMeasuring() = 0;
    virtual bool setSimulationMode(bool inputSimulation, int inputValue, bool outputSimulation,
                                   int outputValue, bool faultSimulation) = 0;
    virtual QByteArray correctionTableStatus(AreaSensor::CompansationTableMode mode) = 0;
    virtual QByteArray readCorrectionTableEntry(int entry,
                                                AreaSensor::CompansationTableMode mode) = 0;
    virtual bool writeCorrectionTableEntry(int entry, QByteArray value,
                                           AreaSensor::CompansationTableMode mode) = 0;
    virtual QByteArray jTableStatus() = 0;
    virtual QByteArray readJTableEntry(int entry) = 0;
    virtual bool writeJTableEntry(int entry, QByteArray value) = 0;
    virtual bool isProtectionState(bool force) = 0;
    virtual bool isNoProtectionState(bool force) = 0;
    virtual bool isErrorState(bool force) = 0;
    virtual MeasurementWorker* measurementWorker() = 0;
    virtual QPainterPath sensorShape() = 0;
    virtual QRectF areaBoundingRect() = 0;
    virtual void clearReception() = 0;
    /// Tells the panels that the connection sequence has finished.
    virtual void notifyCommunicationReady();
    virtual QByteArray readLogRecord(bool continuous, bool developer) = 0;

signals:
    void connected();
    void disconnecting();
    void disconnected();
    void parametersChanged();
    void parameterChanged(QByteArray key, QByteArray value);
    void informationChanged();
    void performance(QString id, bool value);
    void performance(QString id, qlonglong value);
    void performance(QString id);
    void error(QString header, QString message);
    void warning(QString header, QString message);
    void information(QString header, QString message);
    void communicationReady();

private:
    ExchangeGate m_exchangeGate;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AreaSensor::MeasurementTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(AreaSensor::RegionReceptionMode)

#endif
