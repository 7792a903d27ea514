#ifndef RANDOMCANCEL_H
#define RANDOMCANCEL_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

class EmulatorProcess;

/// Presses Cancel on the first progress overlay that offers one once the sensor has been sent
/// `request` requests, as a user who gives up at some moment of an operation: counted in the
/// sensor's requests rather than in time, the moment is the same on a fast and a loaded machine.
/// What the sensor was asked until the press is kept apart, so that what it is asked
/// afterwards can be told.
class RandomCancel : public QObject
{
public:
    RandomCancel(int request, EmulatorProcess* sensor);
    /// Presses Cancel once the sensor has been sent a request that starts with `head` (such as
    /// the commit, "AC"), whose answer the sensor holds back (`hold`) until the press.
    RandomCancel(const QByteArray& head, EmulatorProcess* sensor);

    bool pressed() const { return m_pressed; }
    /// The sensor's requests until the press.
    QList<QByteArray> requestsBefore() const { return m_before; }

private:
    void look();

    /// A request of `m_head` went out.
    bool headSent() const;

    EmulatorProcess* m_sensor;
    int m_request;
    QByteArray m_head;
    QTimer m_timer;
    bool m_pressed = false;
    QList<QByteArray> m_before;
};

#endif
