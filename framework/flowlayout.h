#ifndef FLOWLAYOUT_H
#define FLOWLAYOUT_H

#include <QLayout>
#include <QList>

/// Lays its items out left to right, each at its preferred size, and starts a new row where the
/// width runs out: a row of groups that wraps rather than scrolls sideways when its place is
/// narrow. Its height follows its width.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    /// Takes `layout`, which has no parent, as one item.
    void addLayout(QLayout* layout);
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    /// Every row as high as the tallest item of all, its items as high as the row where they may
    /// grow and centred where they may not (off: each item at its preferred size, at the top).
    void setUniformRowHeight(bool uniform) { m_uniformRowHeight = uniform; }

private:
    /// Places the items in `rect` (or only measures, when `place` is false); the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    bool m_uniformRowHeight = false;
};

#endif
