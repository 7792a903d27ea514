#include "framework/phrasebreaks.h"

namespace {

const QChar kWordJoiner(0x2060);

enum class Script
{
    Other,
    Hiragana,
    Katakana,
    Kanji
};

Script scriptOf(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 0x3041 && u <= 0x309f) {
        return Script::Hiragana;
    }
    // The long-vowel mark belongs to the katakana word it lengthens; the middle dot parts words.
    if (u >= 0x30a0 && u <= 0x30ff && u != 0x30fb) {
        return Script::Katakana;
    }
    if ((u >= 0x4e00 && u <= 0x9fff) || u == 0x3005) {
        return Script::Kanji;
    }
    return Script::Other;
}

// Particles that end a phrase on their own: a single one of them before a kanji or katakana
// word is where a Japanese reader expects a line to break; any other single kana there is the
// inflection of the word it stands in (読み込み, 受け取り).
bool isParticle(QChar c)
{
    static const QString particles = QStringLiteral("はがをにでとのもへや");
    return particles.contains(c);
}

}  // namespace

QString withPhraseBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 2);
    int hiraganaRun = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const Script script = scriptOf(c);
        if (i > 0) {
            const Script before = scriptOf(text.at(i - 1));
            const bool bothLetters = before != Script::Other && script != Script::Other;
            // A phrase ends after its kana tail (particles, endings), where a content word
            // begins: a run of kana, or one particle, before kanji or katakana.
            const bool phraseEnds = before == Script::Hiragana && script != Script::Hiragana &&
                                    (hiraganaRun >= 2 || isParticle(text.at(i - 1)));
            if (bothLetters && !phraseEnds) {
                result += kWordJoiner;
            }
        }
        hiraganaRun = script == Script::Hiragana ? hiraganaRun + 1 : 0;
        result += c;
    }
    return result;
}
