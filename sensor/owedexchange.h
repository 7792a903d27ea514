#ifndef OWEDEXCHANGE_H
#define OWEDEXCHANGE_H

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "sensor/areasensor.h"

/// Exchanges with the sensor that a widget owes from inside Qt's showing, hiding or closing of
/// it, sent from the event loop once no operation on the sensor runs.
///
/// An exchange waits for its reply with the event loop running: started from a show, hide or
/// close handler, it lets events change the widgets Qt is still at work on, and inside another
/// exchange's wait it is refused and lost. What is owed goes out once the interface thread is in
/// no exchange's wait, no sequence of exchanges runs and the owner's own look finds no operation
/// either; until then it is looked at again every few milliseconds. Interface thread only.
class OwedExchange : public QObject
{
    Q_OBJECT

public:
    /// Makes the exchanges owed; runs from the event loop or from `sendNow`.
    using Send = std::function<void()>;
    /// Whether an operation on the sensor runs now beyond the sequences and exchanges the
    /// sensor's gate tells of (one that runs in steps between two sequences).
    using OperationRunning = std::function<bool()>;

    explicit OwedExchange(Send send, QObject* parent = nullptr);

    void setSensor(AreaSensor* sensor) { m_sensor = sensor; }
    void setOperationRunning(OperationRunning running) { m_operationRunning = std::move(running); }

    bool isOwed() const { return m_owed; }
    /// From now on owed: sent as soon as no operation runs.
    void owe();
    /// No longer owed: what would be sent is not needed any more, or was done another way.
    void forgive();
    /// Sends now, for an operation that needs it done before its own next exchange. Inside
    /// another exchange's wait it would be refused: it stays owed then, and the answer is false.
    bool sendNow();

    /// The interface thread is inside an exchange's wait now.
    bool insideExchange() const;
    /// An operation on the sensor runs now: an exchange's wait, a sequence, or one the owner's
    /// look finds.
    bool operationRunning() const;

private:
    void sendWhenIdle();

    Send m_send;
    QPointer<AreaSensor> m_sensor;
    OperationRunning m_operationRunning;
    bool m_owed = false;
    QTimer m_look;
};

#endif
