// How a simulated fault reaches the sensor's state.
#include "emulatedsensor.h"

void EmulatedSensor::startSimulatedFault()
{
    m_faultReads = 0;
}

void EmulatedSensor::countFaultRead()
{
    if (!m_faultSimulation || m_faultConfirmation <= 0) {
        return;
    }
    // A sensor needs a few cycles before its own checks see the simulated fault; from then on
    // every read finds it in the error state, until the error is erased.
    if (++m_faultReads >= m_faultConfirmation && m_state != State::Error) {
        m_state = State::Error;
        m_status = "simulated.fault";
    }
}
