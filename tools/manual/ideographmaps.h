#ifndef IDEOGRAPHMAPS_H
#define IDEOGRAPHMAPS_H

#include <QByteArray>
#include <QHash>

class QRawFont;

/// Qt's PDF writer tells readers which character each glyph stands for by taking the lowest
/// character the font maps to that glyph. Japanese fonts draw several characters with one
/// glyph: an ideograph and its radical (入 and ⼊, 長 and ⻑), the katakana middle dot and the
/// hyphenation point. The lowest one won, so a Japanese PDF read, searched and copied with
/// radicals and symbols in place of the Japanese text.

/// Rewrites, in the character maps of the PDF's fonts whose name holds `fontName`, every code
/// that `codes` replaces. The codes keep their length, so the file's cross-reference table
/// stays valid. Returns how many were rewritten.
int restoreJapaneseText(QByteArray* pdf, const QByteArray& fontName,
                        const QHash<ushort, ushort>& codes);

/// For each glyph of `font` that also draws Japanese text (kana, CJK punctuation, ideographs,
/// full-width forms), the lowest character of that glyph mapped to the Japanese one.
QHash<ushort, ushort> japaneseCodes(const QRawFont& font);

#endif
