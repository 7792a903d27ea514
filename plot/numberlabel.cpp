#include "plot/numberlabel.h"

#include <QPainter>
#include <QStyle>

NumberLabel::NumberLabel(QWidget* parent)
    : QLabel(parent)
{}

void NumberLabel::setGlyphCharacters(const QString& characters)
{
    m_glyphs = NumberGlyphs(font(), characters);
    update();
}

void NumberLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = text();
    if (!isEnabled() || textFormat() == Qt::RichText || wordWrap() || hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_glyphs.font() != font()) {
        m_glyphs = NumberGlyphs(font(), m_glyphs.characters());
    }
    // A text that does not fit the label is clipped or moved by QLabel in its own ways.
    const QRect room = contentsRect();
    if (!m_glyphs.covers(shown) || m_glyphs.width(shown) > room.width() ||
        m_glyphs.ascent() + m_glyphs.descent() > room.height()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Where QLabel puts a single line: inside the margin, and, on a framed label without an
    // indent of its own, half an "x" in from the aligned side.
    QRect rect = room.adjusted(margin(), margin(), -margin(), -margin());
    const int alignment = QStyle::visualAlignment(layoutDirection(), this->alignment());
    int inset = indent();
    if (inset < 0 && frameWidth() > 0) {
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    }
    if (inset > 0) {
        rect.adjust(alignment & Qt::AlignLeft ? inset : 0, alignment & Qt::AlignTop ? inset : 0,
                    alignment & Qt::AlignRight ? -inset : 0,
                    alignment & Qt::AlignBottom ? -inset : 0);
    }
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, foregroundRole()));
    m_glyphs.draw(&painter, rect, alignment, shown);
}
