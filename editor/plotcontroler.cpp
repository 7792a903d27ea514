#include "editor/plotcontroler.h"

#include <QLineF>

PlotControler::PlotControler(QObject* parent)
    : QObject(parent)
{}

void PlotControler::setPlotter(PlotAreaForm* plotter)
{
    if (m_plotter == plotter) {
        return;
    }
    if (m_plotter) {
        disconnect(m_plotter, nullptr, this, nullptr);
    }
    m_plotter = plotter;
    if (plotter) {
        connect(plotter, &PlotAreaForm::sceneMousePressed, this, &PlotControler::sceneMousePressed);
        connect(plotter, &PlotAreaForm::sceneMouseReleased, this,
                &PlotControler::sceneMouseReleased);
        connect(plotter, &PlotAreaForm::sceneMouseMoved, this, &PlotControler::sceneMouseMoved);
    }
    emit plotterChanged(plotter);
}

void PlotControler::setActive(bool active)
{
    if (m_active == active) {
        return;
    }
    m_active = active;
    emit activeChanged(active);
}

void PlotControler::setDragTolerance(unsigned int tolerance)
{
    if (m_dragTolerance == tolerance) {
        return;
    }
    m_dragTolerance = tolerance;
    emit dragToleranceChanged(tolerance);
}

void PlotControler::sceneMousePressed(QPointF pos, Qt::MouseButton, Qt::KeyboardModifiers)
{
    if (!m_active) {
        return;
    }
    m_pressPending = true;
    m_pressPosition = pos;
}

void PlotControler::sceneMouseReleased(QPointF pos, Qt::MouseButton button,
                                       Qt::KeyboardModifiers modifiers)
{
    if (!m_active) {
        return;
    }
    if (m_pressPending) {
        if (QLineF(m_pressPosition, pos).length() > m_dragTolerance) {
            emit dragged(m_pressPosition, pos, button, modifiers);
        } else {
            emit clicked(pos, button, modifiers);
        }
    }
    m_pressPending = false;
}

void PlotControler::sceneMouseMoved(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    if (!m_active) {
        return;
    }
    emit moved(pos, modifiers);
}
