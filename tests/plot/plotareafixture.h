#ifndef PLOTAREAFIXTURE_H
#define PLOTAREAFIXTURE_H

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "support/scripteduserdialogs.h"

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

/// A plot panel shown at its form's size, answering its dialogs from a script.
struct PlotArea
{
    PlotArea()
    {
        panel.setDialogs(&dialogs);
        panel.resize(980, 593);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = panel.findChild<T*>(QLatin1String(name));
        if (!found) {
            qFatal("the panel has no %s", name);
        }
        return found;
    }

    PlotFrame& frame() const { return *panel.plotFrame(); }
    GraphicsView& view() const { return *frame().view(); }
    Scene& scene() const { return *frame().scene(); }

    /// A mouse event at a scene point, delivered as the user's would be.
    void mouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButton button,
               Qt::MouseButtons buttons) const
    {
        const QPoint pos = view().mapFromScene(scenePoint);
        QWidget* viewport = view().viewport();
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    /// A left-button drag from one scene point to another.
    void drag(QPointF from, QPointF to) const
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    ScriptedUserDialogs dialogs;
    PlotAreaForm panel;
};

inline void registerMouseTypes()
{
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

#endif
