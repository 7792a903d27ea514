#ifndef IDEOGRAPHMAPS_H
#define IDEOGRAPHMAPS_H

/// Qt's PDF writer tells readers which character each glyph stands for by taking the lowest
/// character the font maps to that glyph. Japanese fonts draw several characters with one
/// glyph: an ideograph and its radical (入 and ⼊, 長 and ⻑), the katakana middle dot and the
/// hyphenation point. The lowest one won, so a Japanese PDF read, searched and copied with
/// radicals and symbols in place of the Japanese text.
///
/// Rewrites, in the `size` bytes of the PDF file at `pdf`, the character maps of every font the
/// file names that is one of the system's Japanese fonts, so that each such glyph stands for its
/// Japanese character again. The codes keep their length, so the file's cross-reference table
/// stays valid and the file can be mended where it lies. Returns how many codes were rewritten.
int restoreJapaneseText(char* pdf, int size);

#endif
