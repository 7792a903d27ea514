#ifndef SERIALPORTNAMES_H
#define SERIALPORTNAMES_H

#include <QString>

// The one place that knows what a serial port's name looks like. Windows names are "COM"
// and a number; Linux names are device names whose last path part starts with "tty" (ttyACM0,
// ttyUSB0, ttyS0, or a full path such as /tmp/sensor/ttyEMU0). A pseudo-terminal's own name
// (/dev/pts/7) is not one: a pseudo-terminal is listed through a link named like a port.

/// True for a name that can stand in the port list.
bool isSerialPortName(const QString& name);

/// The number a port name ends with (COM10: 10, ttyUSB1: 1); 0 when it ends in none.
int serialPortNumber(const QString& name);

/// The name without its trailing number (COM10: COM, /dev/ttyUSB1: /dev/ttyUSB).
QString serialPortStem(const QString& name);

/// The port name of a port list entry: its text up to the first blank, which drops a tag
/// such as " [Tavrin]".
QString portNameOfEntry(const QString& entry);

/// Port list order: tagged entries (those with a blank) first, then by stem ignoring letter
/// case, then by number. A strict weak order, for a stable sort.
bool serialPortEntryLess(const QString& left, const QString& right);

#endif
