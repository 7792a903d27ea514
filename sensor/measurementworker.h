#ifndef MEASUREMENTWORKER_H
#define MEASUREMENTWORKER_H

#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <mutex>

#include "sensor/qzelprotocoltransaction.h"

class AreaSensor;

/// The thread that keeps the live view fed: it asks the sensor for scans (or receives the ones
/// the sensor streams) and hands each reply, undecoded, to the interface thread.
///
/// Only one thread may talk to the sensor at a time. The interface thread stops the worker (and
/// waits for it) before any exchange of its own, and locks it so nothing restarts it meanwhile;
/// the flags that cross threads are atomics.
class MeasurementWorker : public QThread
{
    Q_OBJECT
    Q_PROPERTY(bool continuous READ continuous WRITE setContinuous NOTIFY continuousChanged)

public:
    explicit MeasurementWorker(QObject* parent = nullptr);
    /// Ends a thread that still runs, waiting for its cycle to finish.
    ~MeasurementWorker() override;

    void setSensor(AreaSensor* sensor);
    /// Starts the thread when the sensor is connected and in a protection state (interface
    /// thread only); nothing while locked or running.
    void startMeasurement();
    /// Ends the thread and waits for it; nothing while locked or idle.
    void stopMeasurement();
    void lock();
    void unlock();
    bool isLocked() const { return m_locked.load(); }
    bool continuous() const { return m_continuous.load(); }
    /// Ends the thread whatever the lock says; for the owner's destruction.
    void shutdown();
    /// The latest cycle not taken yet: its scan and its variable area (an empty transaction
    /// when none came); false when there is none. For the thread that `cycleReady` reaches.
    bool takeCycle(QZelProtocolTransaction* scan, QZelProtocolTransaction* variableArea);

public slots:
    void setContinuous(bool continuous);

signals:
    void measurementAvailable(const QZelProtocolTransaction& response);
    void variableAreaAvailable(const QZelProtocolTransaction& response);
    /// A cycle (scan and variable area) waits for `takeCycle`, after the two signals above. Told
    /// once until it is taken: each cycle only replaces the one waiting, so that the receiving
    /// thread wakes once per scan, and a receiver that fell behind shows the latest scan rather
    /// than working through old ones. Nothing is allocated or copied for it per scan.
    void cycleReady();
    void measurementStarted();
    void measurementStopped();
    void performance(QString id, bool value);
    void performance(QString id, qlonglong value);
    void performance(QString id);
    void error(QString header, QString message);
    void warning(QString header, QString message);
    void information(QString header, QString message);
    void continuousChanged(bool continuous);

protected:
    void run() override;

private:
    void poll(AreaSensor* sensor, int limit);
    /// Puts the cycle in the place of the one waiting; tells `cycleReady` when none waited.
    void offerCycle(QZelProtocolTransaction& scan, QZelProtocolTransaction& variableArea);

    // Written by the interface thread, read by the worker between cycles.
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_locked{false};
    // Set once by the owner before any start; read by the worker.
    QPointer<AreaSensor> m_sensor;
    std::atomic<bool> m_continuous{false};
    // The cycle waiting for the receiver; held only for a few pointer moves.
    std::mutex m_cycleMutex;
    QZelProtocolTransaction m_cycleScan;
    QZelProtocolTransaction m_cycleArea;
    bool m_cycleWaiting = false;
};

#endif
