#ifndef HOSTPROBE_H
#define HOSTPROBE_H

#include <QString>

/// Asks whether a host on the network answers, before a command is sent to it that would
/// otherwise block the interface for a whole reply time-out.
class HostProbe
{
public:
    virtual ~HostProbe() = default;

    virtual bool answers(const QString& host) = 0;
};

#endif
