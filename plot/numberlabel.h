#ifndef NUMBERLABEL_H
#define NUMBERLABEL_H

#include <QLabel>

#include "plot/numberglyphs.h"

/// A label for a number that changes with every scan: it draws plain numbers from the font's
/// glyphs (`NumberGlyphs`) rather than laying them out as text each time, and leaves anything
/// else (other texts, pictures, a disabled look) to QLabel.
class NumberLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NumberLabel(QWidget* parent = nullptr);

    /// The characters drawn from glyphs, `NumberGlyphs::kNumberCharacters` until set: a unit
    /// after the number may add its letters.
    void setGlyphCharacters(const QString& characters);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NumberGlyphs m_glyphs;
};

#endif
