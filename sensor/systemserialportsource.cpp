#include "sensor/systemserialportsource.h"

std::vector<SerialPortEntry> SystemSerialPortSource::ports() const
{
    return listSerialPorts();
}
