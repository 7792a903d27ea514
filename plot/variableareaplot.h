#ifndef VARIABLEAREAPLOT_H
#define VARIABLEAREAPLOT_H

#include <QObject>

#include "sensor/variablearearesponse.h"

class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsRectItem;

/// The variable area on the plot, in the sensor frame: a marker at the tracked point, a ray
/// from the sensor to it, and two lines across the field at the reply's position and at the
/// position less the offset. Not a widget: it draws only through its item group.
class VariableAreaPlot : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY isActiveChanged)
    Q_PROPERTY(double maxRange READ maxRange WRITE setMaxRange NOTIFY maxRangeChanged)

public:
    explicit VariableAreaPlot(QObject* parent = nullptr);
    /// Deletes the item group, which its registrar must have taken off the plot before
    /// (`PlotAreaForm::removeItem`) unless the plot has gone first.
    ~VariableAreaPlot() override;

    bool isActive() const { return m_active; }
    /// Millimetres; half the length of the cross lines.
    double maxRange() const { return m_maxRange; }
    /// To be registered with the plot so that it turns and mirrors with the scan.
    QGraphicsItemGroup* itemGroup() const { return m_group; }
    QGraphicsRectItem* marker() const { return m_marker; }
    QGraphicsLineItem* ray() const { return m_ray; }
    QGraphicsLineItem* positionLine() const { return m_positionLine; }
    QGraphicsLineItem* offsetLine() const { return m_offsetLine; }

    /// Draws a reply; nothing while the items are hidden. A reply without values empties
    /// the items.
    void setParameter(const VariableAreaResponse& response);
    /// Shows or hides the items (the group itself stays as it is).
    void setVisible(bool visible);
    bool isVisible() const;
    /// Every item to zero geometry.
    void clear();

public slots:
    /// Only a flag that tells whether replies are to be passed on; hides nothing.
    void setActive(bool active);
    /// Takes effect with the next reply.
    void setMaxRange(double maxRange);

signals:
    void isActiveChanged(bool active);
    void maxRangeChanged(double maxRange);

private:
    bool m_active = true;
    double m_maxRange = 0.0;
    QGraphicsItemGroup* m_group = nullptr;
    QGraphicsRectItem* m_marker = nullptr;
    QGraphicsLineItem* m_ray = nullptr;
    QGraphicsLineItem* m_positionLine = nullptr;
    QGraphicsLineItem* m_offsetLine = nullptr;
};

#endif
