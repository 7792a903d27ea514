#ifndef NUMBERGLYPHS_H
#define NUMBERGLYPHS_H

#include <QFont>
#include <QRawFont>
#include <QString>

class QPainter;
class QPointF;
class QRectF;

/// Draws numbers of one font straight from its glyphs: a number changes with every scan, 40
/// times a second, and laying it out as text (shaping, line breaking) cost more than drawing
/// it. Digits, signs and the decimal point need none of that: each is one glyph, placed after
/// the one before. So do the letters of a unit after a number, which a label may add.
class NumberGlyphs
{
public:
    /// The characters of numbers: digits, signs and the decimal point.
    static const QString kNumberCharacters;
    static constexpr int kMaxCharacters = 16;

    /// The glyphs of `font` for `characters`, at most `kMaxCharacters` of them.
    explicit NumberGlyphs(const QFont& font = QFont(),
                          const QString& characters = kNumberCharacters);

    const QFont& font() const { return m_font; }
    const QString& characters() const { return m_characters; }
    /// True when the font has a glyph for every character of `text` and `text` is no longer
    /// than `kMaxLength`; other texts are for the text engine.
    bool covers(const QString& text) const;
    /// The width of `text` as drawn; only for covered texts.
    qreal width(const QString& text) const;
    /// Draws a covered `text` in `rect`, aligned as `alignment` says, as QPainter::drawText
    /// does a single line, with the painter's pen.
    void draw(QPainter* painter, const QRectF& rect, int alignment, const QString& text) const;
    /// Draws a covered `text` with the left end of its baseline at `origin`.
    void drawAt(QPainter* painter, const QPointF& origin, const QString& text) const;
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }

    static constexpr int kMaxLength = 32;

private:
    /// The glyph and advance of `c`; index -1 for a character the table does not hold.
    int slot(QChar c) const;

    QFont m_font;
    QString m_characters;
    QRawFont m_raw;
    bool m_valid = false;
    quint32 m_glyphs[kMaxCharacters] = {};
    qreal m_advances[kMaxCharacters] = {};
    qreal m_ascent = 0;
    qreal m_descent = 0;
};

#endif
