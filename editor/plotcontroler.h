#ifndef PLOTCONTROLER_H
#define PLOTCONTROLER_H

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "plot/plotareaform.h"

/// Turns the plot scene's raw mouse signals into clicks, drags and moves. Several controllers may
/// listen to one plot; only the active ones react.
class PlotControler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(unsigned int dragTolerance READ dragTolerance WRITE setDragTolerance NOTIFY
                   dragToleranceChanged)

public:
    explicit PlotControler(QObject* parent = nullptr);

    PlotAreaForm* plotter() const { return m_plotter; }
    /// Drops every connection to the previous plot before listening to the new one.
    void setPlotter(PlotAreaForm* plotter);
    bool isActive() const { return m_active; }
    /// In scene millimetres; a release exactly this far from its press is still a click.
    unsigned int dragTolerance() const { return m_dragTolerance; }

public slots:
    void setActive(bool active);
    void setDragTolerance(unsigned int tolerance);

signals:
    void plotterChanged(PlotAreaForm* plotter);
    void activeChanged(bool active);
    void dragToleranceChanged(unsigned int tolerance);
    void clicked(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void dragged(QPointF start, QPointF end, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers);
    void moved(QPointF pos, Qt::KeyboardModifiers modifiers);

private slots:
    void sceneMousePressed(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sceneMouseReleased(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sceneMouseMoved(QPointF pos, Qt::KeyboardModifiers modifiers);

private:
    QPointer<PlotAreaForm> m_plotter;
    bool m_active = false;
    unsigned int m_dragTolerance = 0;
    // Survives a deactivation on purpose: the next release seen while active completes the
    // gesture from the old press.
    bool m_pressPending = false;
    QPointF m_pressPosition;
};

#endif
