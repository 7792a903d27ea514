#ifndef EMULATEDSENSOR_H
#define EMULATEDSENSOR_H

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>
#include <functional>

#include "emulatedlog.h"
#include "emulatormodel.h"
#include "scantimeline.h"
#include "scene.h"
#include "sensorclock.h"

/// One reply line before framing.
struct SensorReply
{
    QByteArray command;
    QByteArray status;
    QByteArray data;
    /// The sensor drops the connection once this reply is out (a reboot).
    bool closeAfter = false;
};

/// The sensor's side of the command set: keeps the state a sensor keeps and answers requests.
class EmulatedSensor
{
public:
    enum class State
    {
        Protection,
        NoProtection,
        Error
    };

    explicit EmulatedSensor(const EmulatorModel& model);

    /// The model the sensor was made from, with the options given at start.
    const EmulatorModel& model() const { return m_model; }

    /// The reply frame of `reply`: "#", command, status, ":" and data when there is data,
    /// checksum, line feed.
    static QByteArray frame(const SensorReply& reply);
    /// The command letters of a request line: lower-case modifiers and two letters, three for
    /// "WRU".
    static QByteArray commandOf(const QByteArray& line);

    /// Answers one request line (terminator removed); no reply for a stream start or noise.
    QVector<SensorReply> handle(const QByteArray& line, qint64 micros);
    /// Replies the sensor sends unasked up to `micros`.
    QVector<SensorReply> streamDue(qint64 micros);
    /// When the next unasked reply is due, or -1 when nothing streams.
    qint64 nextStreamDue() const;
    /// The client went away: streams stop as they would on a sensor that lost its host.
    void linkClosed();
    /// A reboot: everything a sensor forgets at power-up is reset, stored areas stay.
    void restart();

    void setState(State state, const QByteArray& status);
    State state() const { return m_state; }
    void setInputs(int inputs) { m_inputs = inputs; }
    /// Region `region` of area `area` is refused at every commit from now on.
    bool reject(int area, int region);
    /// No region is refused at commit any more.
    void clearRejections() { m_rejected.clear(); }
    /// Region writes are checked against the model's packet layout and step count.
    void setStrictPackets(bool strict) { m_strictPackets = strict; }
    /// A refused commit reverts the areas, as a real sensor does: the refusals are taken back,
    /// so that the next commit succeeds, and `AF` names the refused regions until then.
    void setRevertRefused(bool revert) { m_revertRefused = revert; }
    int activeArea() const;
    /// What the sensor simulates, as the 9 characters of the last accepted `SM` ("000000000"
    /// at start and after a reboot).
    QByteArray simulationText() const;
    /// Everything the sensor keeps, one entry each, as its requests would read it: every
    /// region of every area ("region AAR PACKET"), every parameter ("parameter KEY=VALUE"),
    /// the area input map ("map ..." as `MR` answers it, on a model that has one), the
    /// protection state ("state ...") and the simulation ("simulation ...").
    QList<QByteArray> dump() const;
    /// Sets the clock `seconds` ahead of the host's (negative: behind).
    void setClockOffset(qint64 seconds) { m_clock.setOffset(seconds); }
    /// A simulated fault puts the sensor in its error state at the `reads`-th information read
    /// after it was switched on (0: never, the state stays as it was).
    void setFaultConfirmation(int reads) { m_faultConfirmation = reads; }
    /// The next `reads` information reads find the sensor still starting up: a state that is
    /// none of the three it works in.
    void setStartingReads(int reads) { m_startingReads = reads; }
    /// What master/slave scans report for slave `slave` (from 1); false outside the model.
    bool setSlaveValues(int slave, int inputs, int outputs, int code);
    /// The scans' time stamps: the counter's reading, scans left out, the record of those sent.
    ScanTimeline& timeline() { return m_timeline; }
    /// Applies a "log ..." control line's words after "log"; an error text, or empty.
    QByteArray logControl(const QList<QByteArray>& words);
    /// The text parameter `key` holds, as `CR` answers it; false for a key the model lacks.
    bool parameterText(const QByteArray& key, QByteArray* text) const;
    /// Stores `text` as a `CW` of it would (read-only parameters included); false where the
    /// sensor would refuse it.
    bool setParameterText(const QByteArray& key, const QByteArray& text);
    /// The packet `AR` answers for a region (a cleared one when it was never written); false
    /// outside the model.
    bool regionPacket(int area, int region, QByteArray* packet) const;

private:
    using Handler = std::function<SensorReply(const QByteArray& command, const QByteArray& data)>;

    void registerHandlers();
    SensorReply ok(const QByteArray& command, const QByteArray& data = QByteArray()) const;
    SensorReply fail(const QByteArray& command, const char* status) const;

    // Identity, parameters and state.
    SensorReply information(const QByteArray& command);
    SensorReply parameterList(const QByteArray& command);
    SensorReply readParameter(const QByteArray& command, const QByteArray& data);
    SensorReply writeParameter(const QByteArray& command, const QByteArray& data);
    SensorReply protection(const QByteArray& command, bool on);
    SensorReply simulation(const QByteArray& command, const QByteArray& data);
    SensorReply eraseError(const QByteArray& command);
    SensorReply reboot(const QByteArray& command);
    // A simulated fault reaching the sensor's state.
    void startSimulatedFault();
    void countFaultRead();
    QByteArray slaveData() const;

    // Scans.
    SensorReply scanRequest(const QByteArray& command, const QByteArray& data);
    SensorReply variableAreaRequest(const QByteArray& command, const QByteArray& data);
    SensorReply stop(const QByteArray& command);
    SensorReply wave(const QByteArray& command, const QByteArray& data);
    QByteArray scanData(const QByteArray& command, qint64 micros);
    QByteArray variableAreaData(qint64 micros) const;
    int outputWord(const QVector<int>& ranges) const;

    // Stored tables.
    SensorReply readRegion(const QByteArray& command, const QByteArray& data);
    SensorReply writeRegion(const QByteArray& command, const QByteArray& data);
    SensorReply commit(const QByteArray& command);
    SensorReply failedAreas(const QByteArray& command);
    QByteArray blankPacket(const QByteArray& address, int region) const;
    bool isWellFormed(const QByteArray& packet) const;
    SensorReply readMap(const QByteArray& command);
    SensorReply writeMap(const QByteArray& command, const QByteArray& data);
    SensorReply clearMap(const QByteArray& command);
    SensorReply logPosition(const QByteArray& command, const QByteArray& data);
    SensorReply logRecord(const QByteArray& command, const QByteArray& data);
    SensorReply eraseLog(const QByteArray& command);
    QByteArray logLine(int index) const;
    /// The reply for the next record of the log, handshake or streamed: the record, a status
    /// in its place, or nothing (empty status) while the log is silent.
    SensorReply nextLogReply(const QByteArray& command);
    SensorReply tableStatus(const QByteArray& command);
    SensorReply tableRead(const QByteArray& command, const QByteArray& data);
    SensorReply tableWrite(const QByteArray& command, const QByteArray& data);

    EmulatorModel m_model;
    Scene m_scene;
    QHash<QByteArray, Handler> m_handlers;
    qint64 m_now = 0;
    quint32 m_scanCount = 0;

    State m_state = State::Protection;
    int m_startingReads = 0;
    QByteArray m_status = "ok";
    QMap<QByteArray, QByteArray> m_parameters;
    /// Answers for the clock parameter, which runs instead of holding what was written.
    SensorClock m_clock;
    int m_inputs = 0;
    bool m_inputSimulation = false;
    int m_simulatedInputs = 0;
    bool m_outputSimulation = false;
    int m_simulatedOutputs = 0;
    bool m_faultSimulation = false;
    int m_faultConfirmation = 0;
    int m_faultReads = 0;
    /// Inputs, outputs and error code of each slave, as master/slave scans report them.
    QMap<int, QVector<int>> m_slaveValues;

    QMap<int, QByteArray> m_packets;
    QVector<int> m_failedAreas;
    /// Area * 16 + region of regions whose last write failed, and of those refused at commit.
    QSet<int> m_failedRegions;
    QSet<int> m_rejected;
    bool m_strictPackets = false;
    bool m_revertRefused = false;
    /// Regions of the last commit that was refused and reverted.
    QSet<int> m_reverted;
    QVector<int> m_map;
    QMap<QByteArray, QVector<QByteArray>> m_tables;

    int m_logRecords = 0;
    int m_logNext = 0;
    EmulatedLog m_log;

    QByteArray m_scanStream;
    bool m_variableAreaStream = false;
    qint64 m_nextScan = -1;
    bool m_logStream = false;
    qint64 m_nextLog = -1;
    ScanTimeline m_timeline;
};

#endif
