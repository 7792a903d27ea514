#ifndef KIVDEVICE_H
#define KIVDEVICE_H

#include <QMutex>
#include <QPointer>
#include <atomic>
#include <functional>

#include "sensor/areasensor.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "sensor/qzellaprotocol.h"

/// The sensor: binds a link to the frame protocol, runs every command as a synchronous exchange,
/// and keeps the sensor's information and parameter tables, its scan geometry and the
/// measurement worker.
///
/// Threads: the measurement worker calls the scan requests, `isConnected`, `connection` and
/// `getInformation(false)`; everything else runs on the interface thread while the worker is
/// stopped (MeasurementLocker). What both threads may touch is guarded: the information table
/// publishes whole snapshots, the geometry and the error text sit behind their own mutex, the
/// measurement types are atomic.
class KivDevice : public AreaSensor
{
    Q_OBJECT

public:
    /// How long an exchange waits for the sensor's answer before it gives up on it (the area
    /// write waits longer).
    static constexpr int kReplyTimeout = 3000;
    /// The error code of a record whose exchange was refused before it touched the link.
    static constexpr int kRefused = 5;
    /// The error code of a record whose request could not be sent.
    static constexpr int kNotSent = 4;

    explicit KivDevice(QObject* parent = nullptr, QZelConnection* connection = nullptr);
    ~KivDevice() override;

    /// "Err: " + the code in hexadecimal + " -> " + the sensor's description of it.
    static QString statusText(int code);

    void clearError();
    /// The status of the last abnormal reply that was kept; empty after `clearError`.
    QByteArray lastStatus() const;
    bool isSimulationActive() const { return m_simulationActive; }
    /// Fills the information table from a sensor profile's text, without a sensor.
    void loadInformation(const QByteArray& text);
    /// Fills the parameter table from a sensor profile's text, which starts with a reply head.
    void loadParameters(const QByteArray& text);
    /// One polled "GR" scan; true when the sensor answered.
    bool probeMeasurement();

    qint64 setLogReadPosition(qint64 position);
    void startLogTransfer(bool developer);
    void stopLogTransfer();
    /// Whether the sensor still owes the answer to a `command` request that its exchange gave
    /// up waiting for (the ledger forgets it after a few of that exchange's time-outs).
    bool owesReply(const QByteArray& command) const;
    /// Empties the sensor's log. On the interface thread the information is read again after
    /// it; another thread reads it with `readInformationText` and hands it over.
    bool eraseLog();
    /// One information read for a thread other than the interface's: the sensor's reply as
    /// text, read without touching the table the interface thread reads; empty when it failed.
    QByteArray readInformationText();
    /// Takes an information text read by `readInformationText` into the table, as the
    /// interface thread's own read would; a text that is no valid table changes nothing.
    void takeInformationText(const QByteArray& text);
    /// Whether the table those told of a change hear of now came from `takeInformationText`:
    /// read by another thread, which holds the link for its own work meanwhile.
    bool isInformationHanded() const { return m_informationHanded; }
    /// Whether the calling thread's last exchange was refused: another exchange held the link
    /// (one that waits, its interface thread running a timer that asked for this one), or the
    /// user cancelled the sequence it belonged to. A refused exchange changed nothing; the
    /// command's error text says it was refused.
    bool lastExchangeRefused() const;
    /// Whether the last `reboot` sent the command and got no answer the sensor could have
    /// meant: a sensor that restarts at once goes quiet without one.
    bool isRebootUnconfirmed() const { return m_rebootUnconfirmed; }

    Q_INVOKABLE bool open(const char* device);
    Q_INVOKABLE KivInformation* getInformation();
    Q_INVOKABLE KivParameter* getParameters();
    Q_INVOKABLE QByteArray getParameterValue(QByteArray key, QByteArray value);
    Q_INVOKABLE QByteArray getParameterValue(QByteArray key);
    Q_INVOKABLE bool setParameterValue(QByteArray key, QByteArray value);
    Q_INVOKABLE QByteArray getRegion(int areaId, int regionId);
    Q_INVOKABLE bool setArea(QByteArray content);
    Q_INVOKABLE bool areaCommit();
    Q_INVOKABLE QByteArray getWriteFailureArea();
    Q_INVOKABLE bool updateInformation();
    Q_INVOKABLE bool updateParameters();
    Q_INVOKABLE int changeState(QByteArray command, int timeout);
    Q_INVOKABLE int changeState(QByteArray command);
    Q_INVOKABLE bool sendAndReceive(QByteArray command, QByteArray& response, int timeout);
    Q_INVOKABLE bool sendAndReceive(QByteArray command, QByteArray& response);
    Q_INVOKABLE QByteArray sendAndReceive(QByteArray command, int timeout);
    Q_INVOKABLE QByteArray sendAndReceive(QByteArray command);
    Q_INVOKABLE bool receiveCommand(QByteArray header, QByteArray& response, int timeout);
    Q_INVOKABLE bool receiveCommand(QByteArray header, QByteArray& response);
    Q_INVOKABLE bool reboot();
    Q_INVOKABLE AreaSensor::SensorSoftwareMode getSensorMode();
    Q_INVOKABLE bool isProtectionState();
    Q_INVOKABLE bool isNoProtectionState();
    Q_INVOKABLE bool isErrorState();
    Q_INVOKABLE bool errorErase();
    Q_INVOKABLE QByteArray getImageIdentity();

public slots:
    QString errorString() override;
    bool open(const char* device, long baudrate) override;
    void setConnection(QZelConnection* connection) override;
    void setProtocol(QZelLAProtocol* protocol) override;
    void removeConnection() override;
    QZelConnection* connection() override;
    void close() override;
    bool isConnected() override;
    void startContinuousMeasurement() override;
    void stopContinuousMeasurement() override;
    void setMeasurementTypes(AreaSensor::MeasurementTypes types) override;
    AreaSensor::MeasurementTypes measurementTypes() override;
    QZelProtocolTransaction requestMeasurement(bool continuous) override;
    QZelProtocolTransaction requestVariableArea(bool continuous) override;
    KivInformation* getInformation(bool force) override;
    KivParameter* getParameters(bool force) override;
    /// Whether a parameter table is held (read or loaded), asked without reading one.
    bool hasParameterTable() const { return m_parameters.isValid(); }
    Converter getConverter() override;
    Converter getAreaConverter() override;
    QByteArray getParameterValue(QByteArray key, QByteArray value,
                                 KivParameter::AccessLevel level) override;
    bool setParameterValue(QByteArray key, QByteArray value,
                           KivParameter::AccessLevel level) override;
    QVector<int> getMapValue() override;
    bool setMapValue(QVector<int> value) override;
    bool initMapValue() override;
    QByteArray getRegion(int areaId, int regionId, AreaSensor::RegionReceptionMode mode) override;
    bool setArea(QByteArray content, AreaSensor::RegionReceptionMode mode) override;
    QByteArray acquireWave(int first, int second, int width) override;
    QByteArray acquireTdcWave(int first, int second, int width) override;
    bool setProtectionMode(AreaSensor::ProtectionMode mode) override;
    bool isMeasuring() override;
    bool setSimulationMode(bool inputSimulation, int inputValue, bool outputSimulation,
                           int outputValue, bool faultSimulation) override;
    QByteArray correctionTableStatus(AreaSensor::CompansationTableMode mode) override;
    QByteArray readCorrectionTableEntry(int entry, AreaSensor::CompansationTableMode mode) override;
    bool writeCorrectionTableEntry(int entry, QByteArray value,
                                   AreaSensor::CompansationTableMode mode) override;
    QByteArray jTableStatus() override;
    QByteArray readJTableEntry(int entry) override;
    bool writeJTableEntry(int entry, QByteArray value) override;
    bool isProtectionState(bool force) override;
    bool isNoProtectionState(bool force) override;
    bool isErrorState(bool force) override;
    MeasurementWorker* measurementWorker() override;
    QPainterPath sensorShape() override;
    QRectF areaBoundingRect() override;
    void clearReception() override;
    QByteArray readLogRecord(bool continuous, bool developer) override;

    void setExtendedRegion(bool mode);
    void setCheckCRC(bool value);

signals:
    void timeoutErrorDetected();
    void crcErrorDetected();
    void sentData(QByteArray data);
    void receivedData(QByteArray data);
    void connectionChanged(QZelConnection* con);

private:
    using ReplyCheck = std::function<bool(const QZelProtocolTransaction&)>;

    // The sensor's answer to a stop may come after a few streamed scans or records; it is not
    // waited for long.
    static constexpr int kStopTimeout = 500;

    /// The command `command` with its `data`, as the exchanges send it.
    static QZelProtocolTransaction request(const QByteArray& command,
                                           const QByteArray& data = QByteArray());
    /// A flag as the sensor's commands carry it.
    static QByteArray bit(bool value);

    /// Up to three attempts; a reply that `accept` refuses counts as a failed attempt.
    QZelProtocolTransaction transact(const QZelProtocolTransaction& request, int timeout,
                                     const ReplyCheck& accept = ReplyCheck());
    /// One attempt, as the commands without retries make it.
    QZelProtocolTransaction exchangeOnce(const QZelProtocolTransaction& request, int timeout);
    void discardStaleReplies();
    /// Reads the information table again after a command changed what it says, even inside a
    /// cancelled sequence.
    void takeChangedInformation();
    /// Takes an information reply in and tells of it; false when the table it holds is not valid.
    bool loadInformationReply(const QByteArray& data);
    /// Whether `pass` lets the exchange of `command` through; a refusal is remembered, for the
    /// command's failure to tell.
    bool admitted(const ExchangeGate::Pass& pass, const QByteArray& command);
    /// Sets the error and tells it; returns whether it told a refusal in place of `text`.
    bool fail(const QString& text);
    /// As fail, and logs what it told, unless that was a refusal, which was logged as it came.
    void failLogged(const QString& text);
    void setLastStatus(const QByteArray& status);
    /// As fail, or failLogged when `logged`.
    void failWithStatusText(const QByteArray& command, const QByteArray& status,
                            bool logged = false);
    /// Reports a table that a load left without a valid entry; `what` names it.
    void failInvalidTable(const QString& reason, const char* what, bool critical);
    bool isState(const QByteArray& state, bool force);
    QByteArray measurementCommand() const;
    QByteArray waveRequest(const QByteArray& command, const QString& mark, int first, int second,
                           int width);
    void updateGeometry();
    /// The four hexadecimal digits of a correction table entry; false (reported) when the
    /// number does not fit them.
    bool encodeTableEntry(int entry, QByteArray* field);
    QByteArray tableStatus(const QByteArray& command, bool keepStatus);
    QByteArray readTableEntry(const QByteArray& command, int entry, bool keepStatus);
    bool writeTableEntry(const QByteArray& command, int entry, const QByteArray& value);
    /// The verdict of a commit whose reply was lost, from the sensor's failed regions.
    bool commitVerdictFromFailures();
    /// True for a map reply with status "00"; otherwise reports it in the map commands' words.
    bool checkMapReply(const QByteArray& command, const QZelProtocolTransaction& reply);

    QPointer<QZelConnection> m_connection;
    QString m_errorString;
    QByteArray m_lastStatus;
    KivInformation m_information;
    // Only the interface thread, which takes handed tables in, touches it.
    bool m_informationHanded = false;
    KivParameter m_parameters;
    Converter m_converter;
    Converter m_areaConverter;
    const int m_retryCount = 3;
    MeasurementWorker m_measurementWorker;
    QPainterPath m_sensorShape;
    // What the shape was built from: the area range, the minimum range and the field of view.
    // The information is read again and again, and the shape costs a polygon subtraction.
    double m_shapeInputs[3] = {-1, -1, -1};
    bool m_extendedRegion = false;
    QPointer<QZelLAProtocol> m_protocol;
    const int m_timeout = kReplyTimeout;
    std::atomic<int> m_measurementTypes{RangeLevelType};
    bool m_simulationActive = false;
    bool m_rebootUnconfirmed = false;
    // Failing operations on the worker or the log download thread write the error text.
    mutable QMutex m_errorMutex;
    // The worker may reload the information table, and with it the geometry, while the
    // interface thread reads the geometry.
    mutable QMutex m_geometryMutex;
    // The thread whose last exchange was refused, and the one whose refusal no failure has told
    // yet (its text under the error mutex).
    std::atomic<Qt::HANDLE> m_refusedOn{nullptr};
    std::atomic<Qt::HANDLE> m_refusalUntold{nullptr};
    QString m_refusalText;
};

#endif
