#ifndef PHRASEBREAKS_H
#define PHRASEBREAKS_H

#include <QString>

/// `text` with every line-break opportunity inside a Japanese phrase taken away (word joiners
/// between its letters), so that a wrapped label breaks between phrases, not inside a word
/// as Qt's line breaking, which may break between any two kana or kanji, would. Text without
/// kana or kanji comes back unchanged.
QString withPhraseBreaks(const QString& text);

#endif
