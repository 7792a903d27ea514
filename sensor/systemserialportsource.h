#ifndef SYSTEMSERIALPORTSOURCE_H
#define SYSTEMSERIALPORTSOURCE_H

#include "sensor/serialportsource.h"

/// The machine's serial ports.
class SystemSerialPortSource : public SerialPortSource
{
public:
    std::vector<SerialPortEntry> ports() const override;
};

#endif
