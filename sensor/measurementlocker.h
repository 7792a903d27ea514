#ifndef MEASUREMENTLOCKER_H
#define MEASUREMENTLOCKER_H

#include <QPointer>

#include "sensor/measurementworker.h"

/// Scope guard around an exchange on the interface thread: stops the measurement worker, keeps
/// it from being started until the scope ends, then restarts it if it had been running.
///
/// An idle worker is locked too: a long exchange processes events (the progress overlay), and a
/// start request arriving then would put a second thread on the link.
class MeasurementLocker
{
public:
    explicit MeasurementLocker(MeasurementWorker* worker);
    virtual ~MeasurementLocker();

    MeasurementLocker(const MeasurementLocker&) = delete;
    MeasurementLocker& operator=(const MeasurementLocker&) = delete;

    void lock();
    /// The worker is only unlocked when the scope ends, not started again: for a scope that
    /// ends where no exchange may wait for its reply, such as a destructor.
    void keepStopped() { m_wasRunning = false; }

private:
    bool m_wasRunning = false;
    QPointer<MeasurementWorker> m_worker;
    /// This locker set the worker's lock; an inner locker finds it set and stays inert.
    bool m_holding = false;
};

#endif
