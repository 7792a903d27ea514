#ifndef EXCHANGEGATE_H
#define EXCHANGEGATE_H

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

/// Lets one exchange with the sensor use the link at a time, and follows the runs of exchanges
/// the interface thread makes for one request of the user (a sequence: connecting, reading the
/// settings, writing the areas, ...), so that the user can see what the window waits for and
/// cancel it.
///
/// An exchange holds the gate from its first byte to its last, its retries and the stale
/// replies it drops included. While it waits, the interface thread still runs its timers and
/// queued calls: an exchange one of them starts is refused whole, before it touches the link,
/// the reception buffer, the replies owed or the count of failed receptions, and so is one
/// another thread starts meanwhile. Once a sequence is cancelled, every further request it
/// makes is refused the same way, so that it ends between two exchanges as after a cut link,
/// but for what brings the sensor back to rest (its protection, the end of its streams).
class ExchangeGate : public QObject
{
    Q_OBJECT

public:
    /// Why an exchange was not let through.
    enum Refusal
    {
        NotRefused = 0,
        /// Another exchange holds the link: one that waits, on this thread or another.
        LinkBusy = 1,
        /// The sequence it belongs to was cancelled.
        SequenceCancelled = 2
    };
    Q_ENUM(Refusal)

    /// The gate held for one exchange, or refused; released when it goes.
    class Pass
    {
    public:
        explicit Pass(ExchangeGate& gate);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        explicit operator bool() const { return m_refusal == NotRefused; }
        Refusal refusal() const { return m_refusal; }

    private:
        ExchangeGate& m_gate;
        Refusal m_refusal = NotRefused;
    };

    /// Marks the exchanges the calling thread makes within its scope as bringing the sensor back
    /// to rest: a cancelled sequence still lets them through.
    class Settling
    {
    public:
        Settling();
        ~Settling();
        Settling(const Settling&) = delete;
        Settling& operator=(const Settling&) = delete;
    };

    explicit ExchangeGate(QObject* parent = nullptr);

    /// An exchange holds the link now, on any thread.
    bool isBusy() const { return m_holder.load() != nullptr; }
    /// How long the interface thread's exchange has held the link; -1 when it holds none.
    qint64 interfaceWaitMs() const;

    /// Starts a sequence named `name` (as the user would say what runs: "Reading the sensor
    /// settings"); `writes` tells the direction shown. Sequences nest: the innermost names what
    /// runs now, the outermost is what a cancel ends. Interface thread only, like the rest.
    /// `cancellable` false: the sequence only brings the sensor back to rest, which no cancel
    /// stops, so none is offered.
    void beginSequence(const QString& name, bool writes, bool cancellable = true);
    void endSequence();
    bool isSequenceRunning() const { return !m_names.isEmpty(); }
    QString sequenceName() const { return m_names.isEmpty() ? QString() : m_names.constLast(); }
    bool sequenceWrites() const { return !m_writes.isEmpty() && m_writes.constLast(); }
    /// Whether a cancel would stop anything of the outermost sequence.
    bool isSequenceCancellable() const { return !m_names.isEmpty() && m_outermostCancellable; }
    /// Milliseconds since the outermost sequence began; -1 without one.
    qint64 sequenceAgeMs() const;
    /// Cancels the outermost sequence.
    void cancel();
    /// Cancels the innermost sequence only: its outer ones go on once it has ended.
    void cancelInnermost();
    /// Whether the sequence the calling thread runs was cancelled.
    bool isCancelled() const;
    /// Whether the calling thread holds the link for an exchange that began before its sequence
    /// was cancelled: the user gave up waiting for that reply, so its absence says nothing of
    /// the link.
    bool isCancelledInFlight() const;
    /// What a request of the running sequence that comes after the innermost part is done
    /// would leave undone, as a sentence ("Not written either: ..."); empty when nothing.
    void setLaterParts(const QString& text) { m_laterParts = text; }
    QString laterParts() const { return isSequenceRunning() ? m_laterParts : QString(); }
    /// A box has told the user that the running sequence stopped (a lost link, a cancel): the
    /// request it belongs to need not tell it again.
    void noteStopTold() { m_stopTold = isSequenceRunning(); }
    bool isStopTold() const { return isSequenceRunning() && m_stopTold; }

signals:
    /// A sequence began, ended, or the innermost one changed.
    void sequenceChanged();
    /// This object's thread (the interface thread) took the link for an exchange.
    void interfaceExchangeBegun();

private:
    Refusal enter();
    void leave();

    std::atomic<Qt::HANDLE> m_holder{nullptr};
    // Whether the exchange that holds the link began with its sequence not cancelled; written
    // and read by the holding thread only.
    bool m_heldUncancelled = false;
    // Since when this object's thread holds the link; written and read on that thread only.
    QElapsedTimer m_heldSince;
    // The thread the sequences run on, while one runs; only that thread touches the members
    // below.
    std::atomic<Qt::HANDLE> m_sequenceThread{nullptr};
    QStringList m_names;
    QList<bool> m_writes;
    bool m_outermostCancellable = true;
    QElapsedTimer m_sequenceClock;
    // The depth (from 1) from which on the sequences are cancelled; 0: none is.
    int m_cancelledFrom = 0;
    QString m_laterParts;
    bool m_stopTold = false;
};

#endif
