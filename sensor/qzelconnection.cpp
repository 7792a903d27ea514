#include "sensor/qzelconnection.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QThread>

#include "platform/descriptorwait.h"
#include "sensor/sensorlogging.h"

namespace {

/// Counts a receive for as long as it runs.
class ReceiveScope
{
public:
    explicit ReceiveScope(std::atomic<int>& count)
        : m_count(count)
    {
        ++m_count;
    }
    ~ReceiveScope() { --m_count; }
    ReceiveScope(const ReceiveScope&) = delete;
    ReceiveScope& operator=(const ReceiveScope&) = delete;

private:
    std::atomic<int>& m_count;
};

// What `read` takes at most on either link.
constexpr int kReadBlock = 2048;
// Bytes one wait moves at most: a sensor that streams would otherwise keep it going for ever,
// and the buffer must keep room for them beside a line that waits.
constexpr int kMaxBytesPerWait = QZelConnection::kMaxLineLength;

// The answer kept in the low bits of the watch on `dataReceived`'s receivers.
constexpr quint32 kAskAgain = 0;
constexpr quint32 kNoReceiver = 1;
constexpr quint32 kReceiver = 2;
constexpr quint32 kAnswerBits = 3;
constexpr quint32 kWatchStep = 4;

const QMetaMethod& receivedSignal()
{
    static const QMetaMethod received = QMetaMethod::fromSignal(&QZelConnection::dataReceived);
    return received;
}

/// Notes a change of the receivers and the answer it leaves, and makes every answer found
/// before it stale.
void noteReceivers(std::atomic<quint32>& watch, quint32 answer)
{
    quint32 seen = watch.load();
    while (!watch.compare_exchange_weak(seen, ((seen & ~kAnswerBits) + kWatchStep) | answer)) {
    }
}

}  // namespace

QZelConnection::QZelConnection(QObject* parent, char terminator)
    : QObject(parent)
    , m_buffer(terminator)
{
    m_clock.start();
}

QZelConnection::~QZelConnection() = default;

QString QZelConnection::errorString() const
{
    return m_error == NotConnectedError ? tr("Not connected") : QString();
}

bool QZelConnection::bufferStartsWith(const QByteArray& prefix)
{
    return m_buffer.startsWith(prefix.constData(), unsigned(prefix.size()));
}

int QZelConnection::write(const QByteArray& data)
{
    if (!isOpen()) {
        m_error = NotConnectedError;
        return 0;
    }
    const int n = data.size();
    if (n > 0) {
        startExpecting();
    }
    emit performance(QStringLiteral("SND packet size"), qlonglong(n));
    emit dataSent(data);
    return n;
}

QByteArray QZelConnection::receiveLine(int timeout)
{
    if (!isOpen()) {
        m_error = NotConnectedError;
        return QByteArray();
    }
    if (m_inWaitingHook.load()) {
        return QByteArray();
    }
    const ReceiveScope receiving(m_receiving);
    QElapsedTimer timer;
    timer.start();
    bool ended = false;
    // Nothing is read while a line waits: a sensor that streams would otherwise fill the
    // buffer faster than lines are taken out of it.
    for (bool first = true; m_buffer.lineCount() == 0; first = false) {
        const qint64 left = timeout - timer.elapsed();
        if (left <= 0 && !first) {
            break;
        }
        if (!waitSlice(qMax<qint64>(left, 0))) {
            ended = true;
            break;
        }
    }
    QByteArray line;
    if (m_buffer.lineCount() > 0) {
        line = takeLine();
    }
    if (!line.isEmpty()) {
        m_failedCount = 0;
    } else if (!ended) {
        receptionFailed();
    }
    return line;
}

QByteArray QZelConnection::receivePrefixedLine(const QByteArray& prefix, int timeout,
                                               const DroppedLine& dropped)
{
    if (!isOpen()) {
        m_error = NotConnectedError;
        return QByteArray();
    }
    if (m_inWaitingHook.load()) {
        return QByteArray();
    }
    const ReceiveScope receiving(m_receiving);
    QElapsedTimer timer;
    timer.start();
    bool ended = false;
    for (bool first = true; !hasPrefixedLine(prefix); first = false) {
        // A complete line that is not ours is stale (an earlier reply or noise): drop it. Ours
        // may already wait behind it, so the buffer is looked at again before any read; and
        // nothing is read while a line waits, or a stream would fill the buffer. What came
        // before the time ran out or the far end left is looked through whole: a reply that
        // came behind a run of scans is an answer, not one lost with the link.
        if (m_buffer.lineCount() > 0) {
            const QByteArray stale = takeLine();
            if (dropped) {
                dropped(stale);
            }
            continue;
        }
        const qint64 left = timeout - timer.elapsed();
        if (ended || (left <= 0 && !first)) {
            break;
        }
        ended = !waitSlice(qMax<qint64>(left, 0));
    }
    QByteArray line;
    if (hasPrefixedLine(prefix)) {
        line = takeLine();
    }
    if (!line.isEmpty()) {
        m_failedCount = 0;
    } else if (!ended) {
        receptionFailed();
    }
    return line;
}

bool QZelConnection::mayWait() const
{
    return isOpen() && !m_interrupted.load() && !m_inWaitingHook.load();
}

void QZelConnection::startExpecting()
{
    if (m_expectingSince < 0) {
        m_expectingSince = m_clock.elapsed();
    }
}

bool QZelConnection::waitSlice(qint64 timeout)
{
    if (!mayWait()) {
        return false;
    }
    startExpecting();
    readWithin(int(qMin<qint64>(timeout, kWaitSliceMs)));
    // The hook may run anything of its thread's, but no exchange on this link: those fail at
    // once while it runs, so that no reply is taken away from the one waited for. A link found
    // lost just now waits no more, and what its loss sets off runs after the exchange.
    if (m_waitingHook && mayWait() && QThread::currentThread() == thread()) {
        m_inWaitingHook.store(true);
        m_waitingHook();
        m_inWaitingHook.store(false);
        // What came while the hook ran is taken at once: a hook that ran long (a first repaint
        // in another language's fonts) must not make a sensor that answered look silent, nor
        // let the time-out pass over a reply that waits unread.
        if (mayWait()) {
            readWithin(0);
        }
    }
    return mayWait();
}

bool QZelConnection::checkFarEnd()
{
    // Nobody reads: the bytes a closed far end left unread would wait for ever, and so would a
    // check that counted them as life.
    if (m_silenceLimit > 0 && m_receiving.load() == 0 && !isLost() && isOpen() &&
        farEndHungUp(inputDescriptor())) {
        markLost(FarEndGone);
    }
    return isLost();
}

void QZelConnection::markLost(LossReason reason)
{
    int expected = NotLost;
    if (reason == NotLost || !m_loss.compare_exchange_strong(expected, int(reason))) {
        return;
    }
    qCWarning(lcSensor).noquote() << "Link" << m_name
                                  << (reason == SensorSilent ? "lost: the sensor went silent"
                                                             : "lost: its far end has gone");
    m_lossReporter.store(QThread::currentThreadId());
    emit connectionLost();
    m_lossReporter.store(nullptr);
}

void QZelConnection::beginSession()
{
    m_loss.store(NotLost);
    m_session.fetch_add(1);
    m_expectingSince = -1;
}

void QZelConnection::readAvailable()
{
    readWithin(1);
}

int QZelConnection::readWithin(int timeout)
{
    if (!isOpen()) {
        return -1;
    }
    applyWakeThreshold();
    const DescriptorState state = waitReadable(inputDescriptor(), timeout);
    // A wait held for more than came ends with what came, and the waits after it end with the
    // first byte again: what waits unread must neither be late by more than one slice nor
    // look like a silent sensor.
    const bool heldWait = state == DescriptorState::TimedOut && m_wakeThreshold > 1;
    if (heldWait) {
        m_awaitedBytes = 0;
    } else if (state == DescriptorState::TimedOut) {
        return 0;
    }
    int total = 0;
    if (state == DescriptorState::Readable || heldWait) {
        while (total < kMaxBytesPerWait) {
            const int n = readPending();
            if (n <= 0) {
                break;
            }
            total += n;
            // A short read took everything there was; another would only find nothing.
            if (n < kPendingBlock) {
                break;
            }
        }
    }
    if (total > 0 || heldWait) {
        return total;
    }
    if (m_silenceLimit > 0) {
        // A hung-up line, or a connection readable without a byte because its far end closed
        // it, has nothing more to give: the sensor is gone, and waiting out the time-out would
        // only hide it. Readable for a moment without a byte for this reader (another took
        // them) is no end: the wait goes on.
        if (state == DescriptorState::Readable && !farEndGone(inputDescriptor())) {
            return 0;
        }
        markLost(FarEndGone);
        return -1;
    }
    // Without loss detection a gone peer shows as a silent one: it stays readable, so the time
    // is slept off here rather than spun away, and the caller counts the failed reception.
    if (timeout > 0) {
        QThread::msleep(ulong(timeout));
    }
    return -1;
}

void QZelConnection::setAwaitedBytes(int bytes)
{
    m_awaitedBytes = qMax(bytes, 0);
    if (m_awaitedBytes == 0 && m_wakeThreshold > 1) {
        applyWakeThreshold();
    }
}

void QZelConnection::applyWakeThreshold()
{
    const int held = m_awaitedBytes - int(m_buffer.size());
    const int wanted = held > 1 ? held : 1;
    if (wanted != m_wakeThreshold) {
        m_wakeThreshold = setWakeThreshold(wanted) ? wanted : -1;
    }
}

bool QZelConnection::setWakeThreshold(int)
{
    return false;
}

int QZelConnection::readPending()
{
    return read(kReadBlock, 0);
}

void QZelConnection::purge() {}

void QZelConnection::discardInput(const DroppedLine& dropped)
{
    // Bounded: a sensor that streams would otherwise keep this loop going for ever.
    constexpr int kChunk = 2048;
    constexpr int kMaxReads = kMaxLineLength / kChunk;
    for (int i = 0; i < kMaxReads && isOpen() && read(kChunk, 0) > 0; ++i) {
    }
    while (dropped && m_buffer.lineCount() > 0) {
        dropped(takeLine());
    }
    m_buffer.clear();
}

QZelConnection::ConnectionType QZelConnection::type() const
{
    return UnknownConnectionType;
}

QByteArray QZelConnection::takeLine()
{
    QByteArray line;
    const int n = m_buffer.takeLine(unsigned(kMaxLineLength), [&line](unsigned length) {
        line.resize(int(length));
        return line.data();
    });
    m_lastLineBytes = qMax(n, 0);
    m_awaitedBytes = qMax(m_awaitedBytes - m_lastLineBytes, 0);
    if (n <= 0) {
        return QByteArray();
    }
    return line;
}

bool QZelConnection::hasPrefixedLine(const QByteArray& prefix)
{
    return bufferStartsWith(prefix) && m_buffer.lineCount() > 0;
}

unsigned QZelConnection::lineCount()
{
    return m_buffer.lineCount();
}

void QZelConnection::receptionFailed()
{
    // A lost link has said so once; what fails on it afterwards tells nothing new.
    if (isLost()) {
        return;
    }
    ++m_failedCount;
    emit warning(QStringLiteral("Connection"),
                 QStringLiteral("Reception failed count %1").arg(m_failedCount));
    // The answer owed since the first unanswered request (or since a stream was waited for)
    // did not come within the limit: the sensor is not slow, it is gone. A reply that is only
    // late ends the wait before the limit, and so does every byte the sensor sends.
    const bool silent = m_silenceLimit > 0 && m_expectingSince >= 0 &&
                        m_clock.elapsed() - m_expectingSince >= m_silenceLimit;
    m_expectingSince = -1;
    if (silent && m_silenceExcuse && m_silenceExcuse()) {
        return;
    }
    if (silent) {
        m_failedCount = 0;
        markLost(SensorSilent);
        return;
    }
    if (m_failedCount > m_lostRetries) {
        emit error(QStringLiteral("Connection"),
                   QStringLiteral("Reception lost count %1").arg(m_failedCount));
        m_failedCount = 0;
        // A link that is to notice silence is lost for good; without, it only says so.
        if (m_silenceLimit > 0) {
            markLost(SensorSilent);
        } else {
            emit connectionLost();
        }
    }
}

bool QZelConnection::isSerialType() const
{
    return type() == SerialConnectionType;
}

bool QZelConnection::isEthernetType() const
{
    return type() == EthernetConnectionType;
}

void QZelConnection::waitFor(int millis)
{
    QThread::msleep(ulong(millis));
}

bool QZelConnection::open(const QByteArray& name, long extra)
{
    m_name = name;
    m_extra = extra;
    beginSession();
    emit connecting();
    clear();
    return true;
}

void QZelConnection::close()
{
    emit disconnecting();
    clear();
}

void QZelConnection::clear()
{
    // Perhaps a new descriptor, which ends its waits with the first byte: a threshold above
    // that is not known to hold any more.
    m_awaitedBytes = 0;
    if (m_wakeThreshold != 1) {
        m_wakeThreshold = -1;
    }
    m_buffer.clear();
    m_failedCount = 0;
    m_expectingSince = -1;
}

void QZelConnection::setName(const QByteArray& name)
{
    if (name == m_name) {
        return;
    }
    m_name = name;
    if (m_state != UnknownConnectionState) {
        m_state = UnknownConnectionState;
        emit stateChanged(m_state);
    }
    emit nameChanged(m_name);
}

void QZelConnection::setExtra(long extra)
{
    if (extra == m_extra) {
        return;
    }
    m_extra = extra;
    if (m_state != UnknownConnectionState) {
        m_state = UnknownConnectionState;
        emit stateChanged(m_state);
    }
    emit extraChanged(m_extra);
}

void QZelConnection::setTitle(const QString& title)
{
    if (title != m_title) {
        m_title = title;
        emit titleChanged(m_title);
    }
}

void QZelConnection::setState(ConnectionState state)
{
    if (state != m_state) {
        m_state = state;
        emit stateChanged(m_state);
    }
}

void QZelConnection::reconnect()
{
    emit connectionLost();
}

void QZelConnection::setLostRetries(int lostRetries)
{
    if (lostRetries != m_lostRetries) {
        m_lostRetries = lostRetries;
        emit lostRetriesChanged(m_lostRetries);
    }
}

void QZelConnection::setSuffix(char terminator)
{
    m_buffer.setTerminator(terminator);
}

void QZelConnection::pushReceived(const char* bytes, int count)
{
    if (count <= 0) {
        return;
    }
    m_expectingSince = -1;
    if (!m_buffer.push(bytes, unsigned(count))) {
        qCCritical(lcSensor, "Buffer overflow");
    }
    // A copy of every chunk, 40 scans a second, for a signal that usually has no receiver;
    // and asking Qt whether it has one takes the lock that every connection anywhere takes.
    // The answer is kept until a connection or disconnection of the signal makes it stale.
    quint32 watch = m_receivedWatch.load();
    bool wanted = (watch & kAnswerBits) == kReceiver;
    if ((watch & kAnswerBits) == kAskAgain) {
        wanted = isSignalConnected(receivedSignal());
        // Lost to a change meanwhile: the next chunk asks again.
        m_receivedWatch.compare_exchange_strong(
            watch, (watch & ~kAnswerBits) | (wanted ? kReceiver : kNoReceiver));
    }
    if (wanted) {
        emit dataReceived(QByteArray(bytes, count));
    }
}

void QZelConnection::connectNotify(const QMetaMethod& signal)
{
    // Told after the connection is made: a chunk read from now on finds it.
    if (signal == receivedSignal()) {
        noteReceivers(m_receivedWatch, kReceiver);
    }
}

void QZelConnection::disconnectNotify(const QMetaMethod& signal)
{
    // Told once for a call that removed several connections, with no signal for a call that
    // removed them all, and, when a receiver is destroyed, before its connection goes: whether
    // one is left is asked again, with Qt's lock, by the next chunk. An answer that still sees
    // a connection going only costs copies nobody receives until the next change.
    if (!signal.isValid() || signal == receivedSignal()) {
        noteReceivers(m_receivedWatch, kAskAgain);
    }
}
