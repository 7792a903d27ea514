#ifndef REPLYLEDGER_H
#define REPLYLEDGER_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <deque>

/// The replies a link is still owed, per command: one for every request written whose answer
/// has not come. The sensor answers in order, so the oldest owed reply is the one that arrives
/// next; a reply owed to an earlier exchange is taken as that exchange's late answer and never
/// handed to a later caller. Requests carry no key a reply would echo ("CW", "AW", "AC"), so
/// this count is the only way to tell a late answer from the current one.
///
/// The interface thread and the measurement worker use the link in turn; the ledger takes its
/// own lock for every call, so a link closed from the interface thread may clear it any time.
class ReplyLedger
{
public:
    enum class Arrival
    {
        /// For the exchange that waits, or for nobody the ledger knows of.
        Answer,
        /// Owed to an earlier exchange that gave up on it.
        Late
    };

    /// Each reply still owed is given up after this many of the time-outs its exchange waited:
    /// a reply the sensor never sent must not swallow the answer to a later request for ever.
    static constexpr int kLifetimeTimeouts = 3;
    /// The time-out assumed for a reply nobody waited for (a request sent without a receive).
    static constexpr int kDefaultTimeout = 3000;

    ReplyLedger();

    /// The command letters of a frame or reply line: modifiers and two letters after the "#";
    /// empty for a line that does not start with "#".
    static QByteArray commandOf(const QByteArray& line);

    /// Starts a new exchange: whatever is owed from here on belongs to exchanges before it.
    void beginExchange();
    /// A request for `command` of the current exchange was written.
    void expect(const QByteArray& command);
    /// A reply line for `command` arrived; it pays the oldest reply owed for that command.
    Arrival arrive(const QByteArray& command);
    /// The current exchange stops waiting for `command` after waiting `timeout` ms: the replies
    /// it is still owed expire after a few such time-outs.
    void settle(const QByteArray& command, int timeout);
    /// Whether a reply to `command` is owed to an exchange before the current one.
    bool owesEarlier(const QByteArray& command);
    /// The replies to `command` still owed, to any exchange.
    int owed(const QByteArray& command);
    /// Nothing is owed any more (the link closed or opened again).
    void clear();

private:
    struct Owed
    {
        quint64 exchange = 0;
        /// Milliseconds on the ledger's clock; kNever while the exchange still waits.
        qint64 expiresAt = 0;
    };
    static constexpr qint64 kNever = -1;

    /// Drops what has expired; the caller holds the lock.
    void pruneLocked(std::deque<Owed>& owed, qint64 now);

    QMutex m_mutex;
    QHash<QByteArray, std::deque<Owed>> m_owed;
    quint64 m_exchange = 0;
    QElapsedTimer m_clock;
};

#endif
