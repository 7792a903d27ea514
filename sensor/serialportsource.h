#ifndef SERIALPORTSOURCE_H
#define SERIALPORTSOURCE_H

#include <vector>

#include "sensor/serialportlist.h"

/// Where the port lists come from: the machine's ports in the program, a list of the test's
/// own (the emulator's pseudo-terminal among them) in tests.
class SerialPortSource
{
public:
    virtual ~SerialPortSource() = default;

    /// The ports present now, in discovery order.
    virtual std::vector<SerialPortEntry> ports() const = 0;
};

#endif
