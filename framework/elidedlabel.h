#ifndef ELIDEDLABEL_H
#define ELIDEDLABEL_H

#include <QLabel>

/// A one-line label that may grow narrower than its text: it then ends the text in "…" and
/// offers the whole text as its tool tip, so that a narrow panel keeps every button of a row
/// on screen instead of pushing them behind a scroll bar.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    /// The text as it fits the label's current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif
