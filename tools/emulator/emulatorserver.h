#ifndef EMULATORSERVER_H
#define EMULATORSERVER_H

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <deque>
#include <memory>

#include "emulatedsensor.h"
#include "faultplan.h"

/// Serves the emulated sensor to one client at a time over TCP or a pseudo-terminal, and reads
/// control lines from standard input.
class EmulatorServer
{
public:
    EmulatorServer(EmulatedSensor* sensor, FaultPlan* faults);
    ~EmulatorServer();

    EmulatorServer(const EmulatorServer&) = delete;
    EmulatorServer& operator=(const EmulatorServer&) = delete;

    /// Listens on `address`:`port` (0 picks a free port).
    bool listenTcp(const QByteArray& address, quint16 port, QString* error);
    quint16 tcpPort() const { return m_port; }
    /// Opens a pseudo-terminal, with a symbolic link to its slave at `linkPath` when given.
    bool openPty(const QByteArray& linkPath, QString* error);
    QByteArray ptyPath() const { return m_ptyPath; }
    /// Paces both directions like a serial line of this many bits per second (0: as fast as
    /// possible): replies go out and requests are taken in no faster than the line carries.
    void setBaud(int baud) { m_baud = baud; }
    /// Applies one control line; the answer is "ok ..." or "error ...".
    QByteArray control(const QByteArray& line);

    /// Serves until "quit" arrives or `stop` is set.
    void run(volatile int* stop);

private:
    struct Output
    {
        QByteArray bytes;
        qint64 due = 0;
        bool closeAfter = false;
        bool cutAfter = false;
        /// The sensor restarts once this reply is out: see `restart`.
        bool restartAfter = false;
    };

    qint64 now() const;
    void acceptClient();
    /// Follows the clients that open and close the pseudo-terminal: the last one closing ends
    /// the session, the first one opening starts a new one.
    void readPtyEvents();
    void startPtySession();
    void readClient();
    /// Answers the whole requests read so far, as long as the client's replies leave room.
    void handleRequests();
    bool takesRequests() const;
    void readControl();
    void answerControl(const QByteArray& answer);
    void refuseControlLine();
    void dropClient();
    /// A sensor that restarts takes `restart` milliseconds before it is reachable again: TCP
    /// connects are refused meanwhile.
    void beginRestart();
    /// Listens again once a restart is over.
    void endRestart();
    /// Cuts the link as a sensor that dies or an adapter that is pulled out does: TCP closes
    /// the connection; the pseudo-terminal hangs up (its master closes) and serves nobody after.
    void cutLink();
    /// The replies to one request line: the sensor's own, or the refusal a fault asks for.
    QVector<SensorReply> answer(const QByteArray& line, qint64 at);
    /// Whether the reply to `line`, of `command`, waits for a release.
    bool isHeld(const QByteArray& command, const QByteArray& line) const;
    void noteRequest(const QByteArray& line);
    void queueReply(const SensorReply& reply, qint64 at);
    /// Lets the held replies go, and those queued behind them.
    void releaseHeld();
    void flushOutput();
    qint64 nextWake() const;
    /// Microseconds one byte takes on the paced line; 0 when unpaced.
    qint64 byteMicros() const;
    /// Whether the line could have delivered another request byte by now.
    bool inputDue() const;
    qint64 queuedBytes() const;

    EmulatedSensor* m_sensor;
    /// The sensor that took the place of the first one at a "reset".
    std::unique_ptr<EmulatedSensor> m_freshSensor;
    FaultPlan* m_faults;
    int m_listenFd = -1;
    quint16 m_port = 0;
    QByteArray m_listenAddress;
    // How long a restart keeps the sensor unreachable, and when the one under way ends (-1:
    // none is).
    qint64 m_restartMicros = 0;
    qint64 m_restartEndsAt = -1;
    int m_clientFd = -1;
    int m_ptyMaster = -1;
    int m_ptySlave = -1;
    int m_ptyWatch = -1;
    int m_ptyClients = 0;
    QByteArray m_ptyPath;
    QByteArray m_linkPath;
    int m_baud = 0;
    qint64 m_lineFreeAt = 0;
    qint64 m_inputFreeAt = 0;
    qint64 m_lastDue = 0;
    // The client's end takes no more for now: wait until it is writable again.
    bool m_writeBlocked = false;
    bool m_controlOpen = true;
    bool m_quit = false;
    // Requests since the last "requests" control line, for tests that check what a client sent
    // and in which order.
    QList<QByteArray> m_requests;
    QByteArray m_input;
    QByteArray m_controlInput;
    // A control line grew past its limit before its end came: the rest of it is passed over.
    bool m_controlLineRefused = false;
    std::deque<Output> m_output;
    // Replies to these commands wait until "release".
    QSet<QByteArray> m_heldCommands;
    qint64 m_queuedBytes = 0;
    qint64 m_start = 0;
};

#endif
