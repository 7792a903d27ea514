#include "sensor/measurementlocker.h"

MeasurementLocker::MeasurementLocker(MeasurementWorker* worker)
    : m_worker(worker)
{
    lock();
}

MeasurementLocker::~MeasurementLocker()
{
    if (m_worker && m_holding) {
        // Unlock first: a locked worker ignores the start.
        m_worker->unlock();
        if (m_wasRunning) {
            m_worker->startMeasurement();
        }
    }
    m_wasRunning = false;
    m_holding = false;
    m_worker.clear();
}

void MeasurementLocker::lock()
{
    if (!m_worker || m_holding || m_worker->isLocked()) {
        return;
    }
    m_wasRunning = m_worker->isRunning();
    // Stop first: a locked worker ignores the stop.
    if (m_wasRunning) {
        m_worker->stopMeasurement();
    }
    m_worker->lock();
    m_holding = true;
}
