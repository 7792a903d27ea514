#ifndef KEYBOARDCONNECTCHORD_H
#define KEYBOARDCONNECTCHORD_H

#include <QObject>

#include "platform/connectchord.h"

/// The chord as the program's own keyboard events show it: the modifiers from the window
/// system's current state, the C key from an application-wide event filter. It sees keys only
/// while the program has the focus, which is where the chord is pressed.
class KeyboardConnectChord : public QObject, public ConnectChord
{
    Q_OBJECT

public:
    /// Filters the application's events from now on; needs the application object.
    explicit KeyboardConnectChord(QObject* parent = nullptr);
    ~KeyboardConnectChord() override;

    bool isHeld() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_cHeld = false;
};

#endif
