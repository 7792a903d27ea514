#ifndef CONNECTCHORD_H
#define CONNECTCHORD_H

/// Whether the user holds Shift, Ctrl, Alt and C together, which asks to connect without
/// reading anything from the sensor.
class ConnectChord
{
public:
    virtual ~ConnectChord() = default;

    virtual bool isHeld() const = 0;
};

#endif
