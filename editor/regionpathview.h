#ifndef REGIONPATHVIEW_H
#define REGIONPATHVIEW_H

#include <QColor>
#include <QPointer>

#include "areas/abstractregionobject.h"
#include "plot/qgraphicsselectablepathitem.h"

/// One region's filled outline. An excluded region is hatched on top of the fill; the hatching
/// keeps its spacing on the screen at every zoom.
class RegionPathView : public QGraphicsSelectablePathItem
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(Qt::BrushStyle decorationStyle READ decorationStyle WRITE setDecorationStyle NOTIFY
                   decorationStyleChanged)
    Q_PROPERTY(double decorationScale READ decorationScale WRITE setDecorationScale NOTIFY
                   decorationScaleChanged)
    Q_PROPERTY(bool decorationActive READ decorationActive WRITE setDecorationActive NOTIFY
                   decorationActiveChanged)
    Q_PROPERTY(QColor decorationColor READ decorationColor WRITE setDecorationColor NOTIFY
                   decorationColorChanged)

public:
    explicit RegionPathView(QGraphicsItem* parent = nullptr);

    AbstractRegionObject* region() const { return m_region; }
    bool isActive() const { return m_active; }
    Qt::BrushStyle decorationStyle() const { return m_decorationStyle; }
    /// The hatching's size on screen in multiples of the standard pattern.
    double decorationScale() const { return m_decorationScale; }
    bool decorationActive() const { return m_decorationActive; }
    QColor decorationColor() const { return m_decorationColor; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

public slots:
    /// Not owned.
    void setRegion(AbstractRegionObject* region);
    /// Outlined and filled solid; otherwise translucent without an outline.
    void setActive(bool active);
    void setDecorationStyle(Qt::BrushStyle decorationStyle);
    void setDecorationScale(double decorationScale);
    void setDecorationActive(bool decorationActive);
    void setDecorationColor(const QColor& decorationColor);

signals:
    void activeChanged(bool active);
    void decorationStyleChanged(Qt::BrushStyle decorationStyle);
    void decorationScaleChanged(double decorationScale);
    void decorationActiveChanged(bool decorationActive);
    void decorationColorChanged(const QColor& decorationColor);

private slots:
    void updatePath();

private:
    QPointer<AbstractRegionObject> m_region;
    bool m_active = false;
    Qt::BrushStyle m_decorationStyle = Qt::NoBrush;
    double m_decorationScale = 2.0;
    bool m_decorationActive = false;
    QColor m_decorationColor;
};

#endif
