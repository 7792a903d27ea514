#include "plot/numberglyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRectF>
#include <QVector>

const QString NumberGlyphs::kNumberCharacters = QStringLiteral("0123456789-+.");

NumberGlyphs::NumberGlyphs(const QFont& font, const QString& characters)
    : m_font(font)
    , m_characters(characters.left(kMaxCharacters))
    , m_raw(QRawFont::fromFont(font))
{
    const int count = m_characters.size();
    if (!m_raw.isValid() || count == 0) {
        return;
    }
    const QVector<quint32> glyphs = m_raw.glyphIndexesForString(m_characters);
    // A glyph missing from the font would come from a fallback font, which the text engine
    // finds and this table does not.
    if (glyphs.size() != count || glyphs.contains(0)) {
        return;
    }
    const QVector<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    if (advances.size() != count) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        m_glyphs[i] = glyphs.at(i);
        m_advances[i] = advances.at(i).x();
    }
    const QFontMetricsF metrics(font);
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
    m_valid = true;
}

int NumberGlyphs::slot(QChar c) const
{
    return m_characters.indexOf(c);
}

bool NumberGlyphs::covers(const QString& text) const
{
    if (!m_valid || text.isEmpty() || text.size() > kMaxLength) {
        return false;
    }
    for (const QChar c : text) {
        if (slot(c) < 0) {
            return false;
        }
    }
    return true;
}

qreal NumberGlyphs::width(const QString& text) const
{
    qreal width = 0;
    for (const QChar c : text) {
        width += m_advances[slot(c)];
    }
    return width;
}

void NumberGlyphs::draw(QPainter* painter, const QRectF& rect, int alignment,
                        const QString& text) const
{
    const qreal textWidth = width(text);
    qreal left = rect.left();
    if (alignment & Qt::AlignRight) {
        left = rect.right() - textWidth;
    } else if (alignment & Qt::AlignHCenter) {
        left = rect.left() + (rect.width() - textWidth) / 2;
    }
    const qreal height = m_ascent + m_descent;
    qreal top = rect.top();
    if (alignment & Qt::AlignBottom) {
        top = rect.bottom() - height;
    } else if (alignment & Qt::AlignVCenter) {
        top = rect.top() + (rect.height() - height) / 2;
    }
    drawAt(painter, QPointF(left, top + m_ascent), text);
}

void NumberGlyphs::drawAt(QPainter* painter, const QPointF& origin, const QString& text) const
{
    quint32 glyphs[kMaxLength];
    QPointF positions[kMaxLength];
    qreal x = 0;
    const int count = text.size();
    for (int i = 0; i < count; ++i) {
        const int index = slot(text.at(i));
        glyphs[i] = m_glyphs[index];
        positions[i] = QPointF(x, 0);
        x += m_advances[index];
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setRawData(glyphs, positions, count);
    painter->drawGlyphRun(origin, run);
}
