#ifndef FIELDROWLAYOUT_H
#define FIELDROWLAYOUT_H

#include <QLayout>

/// Lays out a settings row: its title beside the rest of the row when the whole title fits
/// there, otherwise on a line of its own above it. A wide editor (a range, an address group)
/// on a narrow panel keeps a readable title instead of one cut to its first letters.
class FieldRowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FieldRowLayout(QWidget* parent = nullptr);
    ~FieldRowLayout() override;

    void setTitle(QWidget* title);
    /// Takes ownership of `body`: the editor, its explanation and the row's buttons.
    void setBody(QLayout* body);
    /// The title sits above the body at the current width.
    bool isStacked() const { return m_stacked; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    /// The width inside the margins that shows the whole title beside a body that is not
    /// squeezed.
    int besideWidth() const;
    bool hasTitle() const;
    int bodyHeight(int width) const;
    /// How far the body is set in under a title above it, at `width` inside the margins.
    int stackedIndent(int width) const;
    /// The height of the contents at `width` inside the margins.
    int contentHeight(int width) const;
    /// The spacing, which a layout of no standard kind leaves unset unless it is given.
    int gap() const;
    int horizontalMargins() const;
    int verticalMargins() const;

    QLayoutItem* m_title = nullptr;
    QLayoutItem* m_body = nullptr;
    bool m_stacked = false;
};

#endif
