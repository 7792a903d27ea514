// The layer registry of the plot panel: registered items, their orientation and the area
// opacity.

#include <QGraphicsObject>
#include <QSignalBlocker>
#include <algorithm>

#include "plot/layeropacity.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "plot/plotgeometry.h"
#include "ui_plotareaform.h"

void PlotAreaForm::orientItem(QGraphicsItem* item) const
{
    item->setTransform(m_itemTransform);
    item->setRotation(sensorItemRotation(sensorRotation(), isSensorFlipped()));
}

void PlotAreaForm::addItem(QGraphicsItem* item, LayerItemType type)
{
    if (!item || !m_plotFrame || !m_plotFrame->scene()) {
        return;
    }
    Scene* scene = m_plotFrame->scene();
    orientItem(item);
    m_layerItems.append(LayerItem(item, type));
    // An owner that deletes a graphics object without removing it first would otherwise leave
    // a freed item for the next rotation, flip or opacity change to touch.
    if (QGraphicsObject* object = item->toGraphicsObject();
        object && !m_itemWatches.contains(item)) {
        m_itemWatches.insert(
            item, connect(object, &QObject::destroyed, this, [this, item] { forgetItem(item); }));
    }
    if (item->scene() != scene) {
        scene->addItem(item);
    }
    updateAreaOpacity(m_areaOpacity);
}

void PlotAreaForm::addItem(QGraphicsItem* item)
{
    if (!item || !m_plotFrame || !m_plotFrame->scene()) {
        return;
    }
    orientItem(item);
    if (item->scene() != m_plotFrame->scene()) {
        m_plotFrame->scene()->addItem(item);
    }
}

void PlotAreaForm::removeItem(QGraphicsItem* item)
{
    if (!item) {
        return;
    }
    // Forgotten whether or not the scene still holds it: an item its owner took out of the
    // scene (or is about to delete) must not stay registered.
    forgetItem(item);
    if (!m_plotFrame || !m_plotFrame->scene()) {
        return;
    }
    // Looked up rather than asked, so that an item already gone is never touched.
    Scene* scene = m_plotFrame->scene();
    if (scene->items().contains(item)) {
        scene->removeItem(item);
    }
}

void PlotAreaForm::forgetItem(QGraphicsItem* item)
{
    m_layerItems.erase(
        std::remove_if(m_layerItems.begin(), m_layerItems.end(),
                       [item](const LayerItem& entry) { return entry.first == item; }),
        m_layerItems.end());
    if (m_itemWatches.contains(item)) {
        disconnect(m_itemWatches.take(item));
    }
}

void PlotAreaForm::setSensorRotation(double rotation)
{
    {
        const QSignalBlocker blocker(m_form->sensorRotationDial);
        m_form->sensorRotationDial->setValue(dialDegrees(rotation));
    }
    {
        const QSignalBlocker blocker(m_form->sensorRotationSpin);
        m_form->sensorRotationSpin->setValue(rotation);
    }
    if (m_plotFrame) {
        m_plotFrame->setSensorRotation(rotation);
    }
    const double itemRotation = sensorItemRotation(rotation, isSensorFlipped());
    for (const LayerItem& entry : qAsConst(m_layerItems)) {
        entry.first->setRotation(itemRotation);
    }
    emit sensorRotationChanged(rotation);
}

void PlotAreaForm::setSensorFlipped(bool state)
{
    // Not blocked: the button's toggle comes back here, so a user's click and a call from
    // outside take the same road.
    m_form->flipButton->setChecked(state);
    m_itemTransform = QTransform::fromScale(1.0, state ? -1.0 : 1.0);
    if (m_plotFrame) {
        m_plotFrame->setSensorFlipped(state);
    }
    for (const LayerItem& entry : qAsConst(m_layerItems)) {
        orientItem(entry.first);
    }
    emit sensorFlipped(state);
}

void PlotAreaForm::setAreaOpacity(int value)
{
    if (value == m_areaOpacity) {
        return;
    }
    m_areaOpacity = value;
    updateAreaOpacity(value);
    emit areaOpacityChanged(value);
}

void PlotAreaForm::updateAreaOpacity(int value)
{
    const double opacity = areaItemOpacity(value);
    for (const LayerItem& entry : qAsConst(m_layerItems)) {
        if (entry.second == AreaItemType) {
            entry.first->setOpacity(opacity);
        }
    }
}
