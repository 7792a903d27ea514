#ifndef AREAPREVIEW_H
#define AREAPREVIEW_H

#include <QImage>
#include <QSharedPointer>
#include <QSize>
#include <QWidget>
#include <functional>

class AreaObject;
class QPainter;
class QVariant;

/// The thumbnail of one area copy, rendered on request into a cached image. A widget only to
/// receive language changes; it is never shown.
class AreaPreview : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotationOffset READ rotationOffset WRITE setRotationOffset NOTIFY
                   rotationOffsetChanged)
    Q_PROPERTY(bool isMirrored READ isMirrored WRITE setMirrored NOTIFY isMirroredChanged)
    Q_PROPERTY(bool isDirty READ isDirty WRITE setDirty NOTIFY isDirtyChanged)

public:
    using Condition = std::function<bool(AreaObject*)>;

    explicit AreaPreview(const QSharedPointer<AreaObject>& area, QWidget* parent = nullptr);

    QSharedPointer<AreaObject> area() const { return m_area; }
    void setArea(const QSharedPointer<AreaObject>& area);
    double rotationOffset() const { return m_rotationOffset; }
    bool isMirrored() const { return m_mirrored; }
    bool isDirty() const { return m_dirty; }
    /// When true for the area, the thumbnail says "Laser OFF".
    void setDisabledCondition(const Condition& condition);
    /// When true for the area, the thumbnail says "Output Demo".
    void setDemoCondition(const Condition& condition);

    /// The thumbnail at `size`; rendered again only after a change or for another size.
    QImage image(const QSize& size);
    QImage render(const QSize& size) const;
    void paint(QPainter* painter, const QSize& size) const;

public slots:
    void setRotationOffset(double offset);
    void setMirrored(bool state);
    void setDirty(bool state);

signals:
    void previewChanged();
    void rotationOffsetChanged(double offset);
    void isMirroredChanged(bool state);
    void isDirtyChanged(bool state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void markDirty() { setDirty(true); }
    void paintText(QPainter* painter, const QSize& size, const QString& text, bool centred) const;
    void paintArea(QPainter* painter, const QSize& size) const;

    QSharedPointer<AreaObject> m_area;
    QImage m_image;
    QSize m_cachedSize{-1, -1};
    bool m_dirty = true;
    double m_rotationOffset = 0;
    bool m_mirrored = false;
    Condition m_disabledCondition;
    Condition m_demoCondition;
};

/// The preview a table model's preview role holds; null when the value holds none.
AreaPreview* variantToAreaPreview(const QVariant& value);

#endif
