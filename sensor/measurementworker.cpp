#include "sensor/measurementworker.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "sensor/areasensor.h"
#include "sensor/qzelconnection.h"

namespace {

// A polling cycle never runs faster than this; the sensor scans about every 25 ms.
constexpr qint64 kMinimumPollingCycle = 24;
// The transaction's error code of a request that was not written.
constexpr int kNotSent = 4;

}  // namespace

MeasurementWorker::MeasurementWorker(QObject* parent)
    : QThread(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this]() {
            m_stopRequested.store(true);
            stopMeasurement();
        });
    }
}

MeasurementWorker::~MeasurementWorker()
{
    shutdown();
}

void MeasurementWorker::setSensor(AreaSensor* sensor)
{
    m_sensor = sensor;
}

void MeasurementWorker::startMeasurement()
{
    if (m_locked.load() || isRunning()) {
        return;
    }
    AreaSensor* sensor = m_sensor.data();
    if (!sensor || !sensor->isConnected()) {
        return;
    }
    if (!sensor->isProtectionState(false) && !sensor->isNoProtectionState(false)) {
        return;
    }
    m_stopRequested.store(false);
    // The stream is started here, before the thread exists, so that only one thread writes.
    if (m_continuous.load()) {
        sensor->startContinuousMeasurement();
    }
    start(QThread::HighestPriority);
}

void MeasurementWorker::stopMeasurement()
{
    if (m_locked.load() || !isRunning()) {
        return;
    }
    emit performance(QStringLiteral("Stop Worker"), true);
    m_stopRequested.store(true);
    // A cycle waiting for a late or missing reply gives up at once: the interface thread that
    // stops the worker must not wait on the sensor. The reply still owed is taken as a late
    // one by the next exchange.
    QZelConnection* link = m_sensor ? m_sensor->connection() : nullptr;
    if (link) {
        link->setWaitsInterrupted(true);
    }
    wait();
    if (link) {
        link->setWaitsInterrupted(false);
    }
    emit performance(QStringLiteral("Stop Worker"), false);
    emit performance(QStringLiteral("Stop Measurement"), true);
    // The thread has ended: the link is this thread's again.
    if (AreaSensor* sensor = m_sensor.data(); sensor && m_continuous.load()) {
        sensor->stopContinuousMeasurement();
    }
    emit performance(QStringLiteral("Stop Measurement"), false);
}

void MeasurementWorker::lock()
{
    m_locked.store(true);
}

void MeasurementWorker::unlock()
{
    m_locked.store(false);
}

void MeasurementWorker::shutdown()
{
    m_stopRequested.store(true);
    wait();
}

bool MeasurementWorker::takeCycle(QZelProtocolTransaction* scan,
                                  QZelProtocolTransaction* variableArea)
{
    const std::lock_guard<std::mutex> lock(m_cycleMutex);
    if (!m_cycleWaiting) {
        return false;
    }
    m_cycleWaiting = false;
    std::swap(*scan, m_cycleScan);
    std::swap(*variableArea, m_cycleArea);
    return true;
}

void MeasurementWorker::offerCycle(QZelProtocolTransaction& scan,
                                   QZelProtocolTransaction& variableArea)
{
    bool waited = false;
    {
        const std::lock_guard<std::mutex> lock(m_cycleMutex);
        // Swapped, not copied: the cycle replaced goes back to the worker, which frees it
        // outside the lock.
        std::swap(scan, m_cycleScan);
        std::swap(variableArea, m_cycleArea);
        waited = m_cycleWaiting;
        m_cycleWaiting = true;
    }
    if (!waited) {
        emit cycleReady();
    }
}

void MeasurementWorker::setContinuous(bool continuous)
{
    if (continuous == m_continuous.load()) {
        return;
    }
    const bool wasRunning = isRunning();
    if (wasRunning) {
        stopMeasurement();
    }
    m_continuous.store(continuous);
    if (wasRunning) {
        startMeasurement();
    }
    emit continuousChanged(continuous);
}

void MeasurementWorker::run()
{
    emit measurementStarted();
    AreaSensor* sensor = m_sensor.data();
    QZelConnection* link = sensor ? sensor->connection() : nullptr;
    // The link may have been removed between the start request and this thread's start.
    if (link && !m_stopRequested.load()) {
        poll(sensor, link->lostRetries() - 1);
    }
    emit measurementStopped();
}

void MeasurementWorker::poll(AreaSensor* sensor, int limit)
{
    int failures = 0;
    QElapsedTimer clock;
    // The sensor's information is only read while no worker runs: what it supports holds for
    // this run, and looking it up costs a lock and a parse every cycle.
    const bool withArea = sensor->getInformation(false)->supportsVariableArea();
    QZelConnection* link = sensor->connection();
    // The bytes of the last whole cycle, its scan and its variable area. The sensor sends the
    // variable area in a piece of its own right behind the scan: a stream waits for a cycle of
    // the last one's size whole and wakes once for it, not for each piece the network delivers.
    // A cycle of the same size as the last needs no system call to set that wait again.
    int cycleBytes = 0;
    for (;;) {
        if (m_sensor.isNull() || !sensor->isConnected()) {
            break;
        }
        clock.restart();
        const bool continuous = m_continuous.load();
        if (link) {
            link->setAwaitedBytes(continuous ? cycleBytes : 0);
        }
        QZelProtocolTransaction scan = sensor->requestMeasurement(continuous);
        const int scanBytes = link && scan.success ? link->lastLineBytes() : 0;
        // A request that cannot go out comes back at once, every cycle: asking again would
        // only spin (measurement types without a scan command, a link that takes no writes).
        if (scan.errorCode == kNotSent) {
            emit error(QStringLiteral("Meaurement worker"),
                       QStringLiteral("Scan request could not be sent"));
            break;
        }
        QZelProtocolTransaction area =
            withArea ? sensor->requestVariableArea(continuous) : QZelProtocolTransaction();
        const int areaBytes = link && withArea && area.success ? link->lastLineBytes() : 0;
        cycleBytes = scan.success && (!withArea || area.success) ? scanBytes + areaBytes : 0;
        if (scan.success && (!withArea || area.success)) {
            failures = 0;
            // A status that is not a number reads as 0: the sensor's normal case.
            if (scan.status.toInt() != 0) {
                emit error(QStringLiteral("Meaurement worker"),
                           QStringLiteral("Data reception error with status %1")
                               .arg(QString::fromLatin1(scan.status)));
            } else {
                emit measurementAvailable(scan);
                emit performance(QStringLiteral("Meaurement size"), qlonglong(scan.data.size()));
                const bool areaShown = withArea && area.status.toInt() == 0;
                if (areaShown) {
                    emit variableAreaAvailable(area);
                } else {
                    area = QZelProtocolTransaction();
                }
                offerCycle(scan, area);
            }
        } else {
            ++failures;
            if (failures > limit && continuous) {
                emit performance(QStringLiteral("Worker Meas restarted"));
                sensor->startContinuousMeasurement();
                failures = 0;
            }
            emit performance(QStringLiteral("Worker Meas Failure CNT"), qlonglong(failures));
        }
        const qint64 elapsed = clock.elapsed();
        emit performance(QStringLiteral("Worker Meas time"), qlonglong(elapsed));
        if (!continuous && elapsed < kMinimumPollingCycle) {
            QThread::msleep(ulong(kMinimumPollingCycle - elapsed));
        }
        if (m_stopRequested.load()) {
            break;
        }
    }
    // The link goes back to whoever uses it next with waits that end at the first byte.
    if (link && !m_sensor.isNull() && sensor->connection() == link) {
        link->setAwaitedBytes(0);
    }
}
