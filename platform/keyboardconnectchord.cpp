#include "platform/keyboardconnectchord.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

KeyboardConnectChord::KeyboardConnectChord(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardConnectChord::~KeyboardConnectChord()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool KeyboardConnectChord::isHeld() const
{
    const Qt::KeyboardModifiers chord = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return m_cHeld && (QGuiApplication::queryKeyboardModifiers() & chord) == chord;
}

bool KeyboardConnectChord::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its press (and on X11 its release): only the first press and the
        // real release count.
        if (key->key() == Qt::Key_C && !key->isAutoRepeat()) {
            m_cHeld = type == QEvent::KeyPress;
        }
    }
    return QObject::eventFilter(watched, event);
}
