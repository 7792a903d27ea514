#include "framework/elidedlabel.h"

#include <QPainter>
#include <QStyle>

namespace {

// The fewest characters a title keeps before it is cut. The row gives way only as far as it
// must, so a title is cut this short only on a panel too narrow for anything longer.
constexpr int kShortestShown = 2;

}  // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize full = QLabel::minimumSizeHint();
    const QString start = text().left(kShortestShown) + QChar(0x2026);
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    const int shortest = fontMetrics().horizontalAdvance(start) + margins;
    return QSize(qMin(full.width(), shortest), full.height());
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    // Kept up to date here: every change of the text or of the width repaints the label.
    const QString shown = shownText();
    const QString tip = shown == text() ? QString() : text();
    if (toolTip() != tip) {
        setToolTip(tip);
    }
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}
