#ifndef QZELCONNECTION_H
#define QZELCONNECTION_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

#include "sensor/receptionbuffer.h"

/// Byte link to the sensor: collects received bytes into lines and waits for reply lines on the
/// link's descriptor, so it can be driven in turn from the interface thread and the measurement
/// worker without either spinning while the sensor is silent.
class QZelConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QByteArray name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(long extra READ extra WRITE setExtra NOTIFY extraChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(ConnectionState state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int lostRetries READ lostRetries WRITE setLostRetries NOTIFY lostRetriesChanged)
    Q_PROPERTY(int version READ version CONSTANT)

public:
    enum ConnectionError
    {
        NoError = 0,
        NotConnectedError = 1
    };
    Q_ENUM(ConnectionError)
    enum ConnectionType
    {
        UnknownConnectionType = 0,
        SerialConnectionType = 1,
        EthernetConnectionType = 2
    };
    Q_ENUM(ConnectionType)
    enum ConnectionState
    {
        UnknownConnectionState = 0,
        ValidConnectionState = 1,
        InvalidConnectionState = 2
    };
    Q_ENUM(ConnectionState)
    /// Why a link counts as lost; it stays so until the link is opened again.
    enum LossReason
    {
        NotLost = 0,
        /// The far end closed the connection or hung up the line.
        FarEndGone = 1,
        /// The sensor answered nothing for longer than the silence limit.
        SensorSilent = 2
    };
    Q_ENUM(LossReason)

    /// Longest line handed out in one piece; a longer one comes out in several takes.
    static constexpr int kMaxLineLength = 131072;
    /// Most bytes `readPending` takes in one read: a whole scan reply, so that a reply costs
    /// one system call, not one per small chunk.
    static constexpr int kPendingBlock = 16384;
    /// Told of every complete line a receive or a discard drops unread.
    using DroppedLine = std::function<void(const QByteArray& line)>;
    /// Longest stretch a receive waits in one piece: between two, the waiting hook runs and an
    /// interruption is noticed.
    static constexpr int kWaitSliceMs = 40;

    explicit QZelConnection(QObject* parent = nullptr, char terminator = '\n');
    ~QZelConnection() override;

    QByteArray name() const { return m_name; }
    long extra() const { return m_extra; }
    QString title() const { return m_title; }
    ConnectionState state() const { return m_state; }
    int lostRetries() const { return m_lostRetries; }
    int version() const { return 1; }
    ConnectionError connectionError() const { return m_error; }
    int failedCount() const { return m_failedCount; }
    /// Counts the opens: a link opened again is a new session, whatever it is connected to.
    quint64 session() const { return m_session.load(); }

    /// Whether the link found its far end gone or its sensor silent since it was last opened;
    /// a lost link counts as closed for every exchange, and says so once (`connectionLost`).
    bool isLost() const { return m_loss.load() != NotLost; }
    LossReason lossReason() const { return LossReason(m_loss.load()); }
    /// With a `silenceLimit` above 0 the link takes its sensor as gone as soon as it shows:
    /// its far end closed or hung up, or nothing came for `silenceLimit` ms while an answer was
    /// owed. With 0, the default, a gone sensor shows only as failed receptions, counted
    /// towards `connectionLost`.
    void setLossDetection(int silenceLimit) { m_silenceLimit = silenceLimit; }
    /// Asked, on the thread that waited, when a reply did not come within the silence limit:
    /// true when the wait was one the user had already called off, which tells nothing of the
    /// sensor. Empty: every such silence counts.
    void setSilenceExcuse(const std::function<bool()>& excuse) { m_silenceExcuse = excuse; }
    int silenceLimit() const { return m_silenceLimit; }
    /// Looks, without reading, whether the far end has gone (closed or hung up, whatever it
    /// left unread); for the thread that owns the link, while nobody may be reading it (a link
    /// that waits for a reply is left to its reader, who notices it first). True when the link
    /// is lost now.
    bool checkFarEnd();
    /// Runs on the thread that owns the link between the slices of every wait for a reply,
    /// so that the thread stays responsive; exchanges the hook itself starts on this link fail
    /// at once.
    void setWaitingHook(std::function<void()> hook) { m_waitingHook = std::move(hook); }
    /// While set, every wait for a reply ends at its next slice without counting a failure: a
    /// thread that is being stopped gives up the link at once.
    void setWaitsInterrupted(bool interrupted) { m_interrupted.store(interrupted); }
    /// True on the thread that tells, through `connectionLost`, a loss the link found itself,
    /// for as long as it tells it; false for a `reconnect` somebody asked for.
    bool isReportingLoss() const { return m_lossReporter.load() == QThread::currentThreadId(); }
    /// Tells the link how many bytes the reader's next lines will take together (0: not
    /// known), for a stream whose lines come in runs of one size: a link that can hold its
    /// waits until that much has come wakes the reader once for the run, not for each piece of
    /// it. Each line taken counts against it. A held wait still ends at the end of its slice,
    /// takes whatever came, and holds no more. With 0 the link's waits end with the first byte
    /// again at once, ready for any other reader. For the thread that reads the link.
    void setAwaitedBytes(int bytes);
    /// The bytes of the line taken last, its terminator included.
    int lastLineBytes() const { return m_lastLineBytes; }

    /// "Not connected" once a receive or write found the link closed, else empty.
    QString errorString() const;

    virtual bool bufferStartsWith(const QByteArray& prefix);
    virtual int write(const QByteArray& data);
    /// Waits up to `timeout` ms for the next complete line; the line keeps its terminator.
    virtual QByteArray receiveLine(int timeout);
    /// Waits up to `timeout` ms for a complete line starting with `prefix`, dropping other lines
    /// (each one handed to `dropped` first, when given).
    virtual QByteArray receivePrefixedLine(const QByteArray& prefix, int timeout,
                                           const DroppedLine& dropped = DroppedLine());
    virtual void purge();
    /// Drops every unread byte, those still waiting in the system included; unlike `clear` it
    /// keeps the count of failed receptions, so a lost link is still noticed across exchanges.
    /// The complete lines among them go to `dropped` first, when given.
    void discardInput(const DroppedLine& dropped = DroppedLine());
    virtual ConnectionType type() const;
    virtual bool isOpen() const = 0;

    QByteArray takeLine();
    bool hasPrefixedLine(const QByteArray& prefix);
    unsigned lineCount();
    /// Counts a reception that yielded nothing; too many in a row mean the link is lost, and
    /// so does, with a silence limit, an answer owed for longer than the limit.
    void receptionFailed();

    Q_INVOKABLE bool isSerialType() const;
    Q_INVOKABLE bool isEthernetType() const;
    Q_INVOKABLE void waitFor(int millis);

public slots:
    virtual bool open(const QByteArray& name, long extra);
    virtual void close();
    virtual void clear();
    /// Moves pending bytes into the buffer, or waits up to 1 ms for some.
    void readAvailable();
    /// Waits up to `timeout` ms for bytes and moves all that wait into the buffer, block by
    /// block; the count moved, 0 when nothing came, -1 when the link is closed or its far end
    /// gone (the call then still takes its time, as a silent sensor would).
    virtual int readWithin(int timeout);
    /// Reads up to `size` bytes into the buffer, waiting at most `timeout` ms.
    virtual int read(int size, int timeout) = 0;

    void setName(const QByteArray& name);
    void setExtra(long extra);
    void setTitle(const QString& title);
    void setState(ConnectionState state);
    void reconnect();
    void setLostRetries(int lostRetries);
    void setSuffix(char terminator);

signals:
    void connecting();
    void connected();
    void disconnecting();
    void disconnected();
    void connectionLost();
    void dataSent(QByteArray data);
    void dataReceived(QByteArray data);
    void errorHappened(QZelConnection::ConnectionError errorNumber);
    void nameChanged(QByteArray name);
    void extraChanged(long extra);
    void titleChanged(QString title);
    void stateChanged(QZelConnection::ConnectionState state);
    void error(QString header, QString message);
    void warning(QString header, QString message);
    void information(QString header, QString message);
    void performance(QString id, bool value);
    void performance(QString id, qlonglong value);
    void performance(QString id);
    void lostRetriesChanged(int lostRetries);

protected:
    /// The descriptor whose readiness tells that bytes arrived; -1 when there is none.
    virtual int inputDescriptor() const { return -1; }
    /// Moves what waits into the buffer without waiting, at most `kPendingBlock` bytes; the
    /// count moved, 0 when nothing waited, -1 when the link failed or its far end is gone.
    virtual int readPending();
    /// Holds waits on the input descriptor until `bytes` bytes have come (1: the first byte);
    /// false when the link cannot, and then every byte ends a wait.
    virtual bool setWakeThreshold(int bytes);
    /// Every chunk a link reads goes through here, stored or not.
    void pushReceived(const char* bytes, int count);
    void setConnectionError(ConnectionError error) { m_error = error; }
    /// Whether the waiting hook runs now: an exchange it starts on this link must not write.
    bool isInWaitingHook() const { return m_inWaitingHook.load(); }
    /// Takes the link as lost for `reason` and says so, once per session.
    void markLost(LossReason reason);
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    /// A new session begins: the loss and the waits owed are forgotten.
    void beginSession();

private:
    /// Waits up to `timeout` ms, in slices, for bytes; false when the wait must end at once
    /// (the link closed or lost, an interruption, or a wait inside the waiting hook).
    bool waitSlice(qint64 timeout);
    bool mayWait() const;
    void startExpecting();
    /// Sets the wake threshold that the awaited bytes and what the buffer holds call for.
    void applyWakeThreshold();

    ConnectionError m_error = NoError;
    ReceptionBuffer<char> m_buffer;
    QByteArray m_name;
    long m_extra = 0;
    QString m_title;
    ConnectionState m_state = UnknownConnectionState;
    int m_failedCount = 0;
    int m_lostRetries = 5;
    // Written by whichever thread notices the loss, read by every thread.
    std::atomic<int> m_loss{NotLost};
    std::atomic<quint64> m_session{0};
    std::atomic<bool> m_interrupted{false};
    int m_silenceLimit = 0;
    std::function<bool()> m_silenceExcuse;
    // Since when, on `m_clock`, an answer is owed with nothing received; -1: none owed. Only
    // the thread that uses the link touches it.
    qint64 m_expectingSince = -1;
    QElapsedTimer m_clock;
    std::function<void()> m_waitingHook;
    std::atomic<bool> m_inWaitingHook{false};
    // Only the thread that reads the link touches these. The bytes still awaited, and the
    // threshold set on the descriptor (-1: not known; a new descriptor has the system's, 1).
    int m_awaitedBytes = 0;
    int m_wakeThreshold = -1;
    int m_lastLineBytes = 0;
    // Receives under way, on whichever thread.
    std::atomic<int> m_receiving{0};
    // The thread telling a loss it found, while it does.
    std::atomic<Qt::HANDLE> m_lossReporter{nullptr};
    // Whether `dataReceived` has a receiver, so that a chunk read need not ask Qt, which takes
    // the signal-slot lock, every time: the low bits hold the answer (or that it must be asked
    // again), the rest count the connections and disconnections seen, so that an answer found
    // while one happened is not kept.
    std::atomic<quint32> m_receivedWatch{0};
};

#endif
