#ifndef PANELSCROLLAREA_H
#define PANELSCROLLAREA_H

#include <QScrollArea>

/// A panel that scrolls as a whole where its place is too small for it, rather than squeezing
/// its labels: its content keeps the width it asks for and at least the height it needs, and
/// fills any room beyond. The panel asks for its content's whole size, but in the directions it
/// scrolls it needs little, so that a window never has to grow past its screen to hold it.
class PanelScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    /// Scrolls in both directions.
    explicit PanelScrollArea(QWidget* parent = nullptr);
    /// Scrolls in `directions` only; in the other direction the content fits the panel.
    explicit PanelScrollArea(Qt::Orientations directions, QWidget* parent = nullptr);

    void setScrollDirections(Qt::Orientations directions);
    /// Lets the content narrow down to its minimum before the panel scrolls sideways: for
    /// content whose minimum still shows every text whole.
    void setNarrowsToMinimum(bool narrows);
    /// The panel is at least this wide whatever its content needs (a dock's title above it).
    /// Unlike a minimum width, it does not stand in for the width the content needs.
    void setLeastWidth(int width);
    /// The panel is never narrower than the width its content is shown at, so that what holds
    /// it cannot squeeze it below that (a column of a dock beside others that do not scroll).
    void setKeepsContentWidth(bool keeps);

    /// Makes `panel` scroll up and down as a whole but for `commands`, rows of its own layout
    /// that stay in sight however short the panel: those that lead the layout stand above the
    /// part that scrolls, the others beneath it, in their order. They stay the panel's own
    /// children. Returns the part that scrolls, named `name`.
    static PanelScrollArea* scrollAllBut(QWidget* panel, const QList<QWidget*>& commands,
                                         const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Sizes the content for the room there is and shows the scroll bars that takes.
    void placeContent();
    void placeContentOnce(QWidget* content);
    /// The least a panel that scrolls that way needs: a few lines of text.
    int least(Qt::Orientation direction) const;
    /// The narrowest the content is shown.
    int contentWidth() const;

    Qt::Orientations m_directions;
    /// Whether the content is wider than the panel, so that the bar beneath it shows.
    bool m_scrollsAcross = false;
    bool m_narrowsToMinimum = false;
    bool m_keepsContentWidth = false;
    int m_leastWidth = 0;
    bool m_placing = false;
    bool m_placeAgain = false;
    bool m_directionsSet = false;
};

#endif
