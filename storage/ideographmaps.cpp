#include "storage/ideographmaps.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <cctype>
#include <cstring>

namespace {

const char kBaseFont[] = "/BaseFont /";

bool isJapanese(ushort code)
{
    return (code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

/// For each glyph of `font` that also draws Japanese text (kana, CJK punctuation, ideographs,
/// full-width forms), the lowest character of that glyph mapped to the Japanese one.
QHash<ushort, ushort> japaneseCodes(const QRawFont& font)
{
    QHash<ushort, ushort> codes;
    if (!font.isValid()) {
        return codes;
    }
    QString all;
    for (uint code = 0x20; code <= 0xFFFD; ++code) {
        // Surrogate halves name no character of their own.
        all.append(QChar(ushort(code >= 0xD800 && code <= 0xDFFF ? 0x20 : code)));
    }
    const QVector<quint32> glyphs = font.glyphIndexesForString(all);
    // The lowest character of each glyph, as the writer picks it, and the first Japanese one.
    QHash<quint32, ushort> lowest;
    QHash<quint32, ushort> japanese;
    for (int i = 0; i < glyphs.size(); ++i) {
        const ushort code = all.at(i).unicode();
        const quint32 glyph = glyphs.at(i);
        if (glyph == 0 || code != ushort(0x20 + i)) {
            continue;
        }
        if (!lowest.contains(glyph)) {
            lowest.insert(glyph, code);
        }
        if (isJapanese(code) && !japanese.contains(glyph)) {
            japanese.insert(glyph, code);
        }
    }
    for (auto it = japanese.constBegin(); it != japanese.constEnd(); ++it) {
        const ushort first = lowest.value(it.key());
        if (first != it.value() && !isJapanese(first)) {
            codes.insert(first, it.value());
        }
    }
    return codes;
}

/// The system's Japanese font a PDF names by its PostScript name ("NotoSansCJKjp-Bold", after
/// a subset tag "ABCDEF+" where there is one): its family's name without spaces, then its
/// style. Invalid when the system has no such Japanese font.
QRawFont japaneseFont(const QByteArray& postscriptName)
{
    QString name = QString::fromLatin1(postscriptName);
    name.remove(0, name.indexOf(QLatin1Char('+')) + 1);
    const int hyphen = name.indexOf(QLatin1Char('-'));
    const QString family = (hyphen < 0 ? name : name.left(hyphen)).toLower();
    const QString style = hyphen < 0 ? QStringLiteral("Regular") : name.mid(hyphen + 1);
    const QFontDatabase fonts;
    for (const QString& candidate : fonts.families(QFontDatabase::Japanese)) {
        if (QString(candidate).remove(QLatin1Char(' ')).toLower() == family) {
            return QRawFont::fromFont(fonts.font(candidate, style, 12), QFontDatabase::Japanese);
        }
    }
    return QRawFont();
}

/// japaneseCodes() of the font a PDF names, kept for the run: it asks the font for a glyph of
/// every character, which a Japanese report would otherwise pay for each font of each report.
QHash<ushort, ushort> japaneseCodesOf(const QByteArray& postscriptName)
{
    static QMutex guard;
    static QHash<QByteArray, QHash<ushort, ushort>> known;
    // Each PDF tags its subset of a font anew: the font is the name after the tag.
    const QByteArray name = postscriptName.mid(postscriptName.indexOf('+') + 1);
    QMutexLocker lock(&guard);
    const auto found = known.constFind(name);
    if (found != known.constEnd()) {
        return found.value();
    }
    return known.insert(name, japaneseCodes(japaneseFont(name))).value();
}

/// Rewrites the four hexadecimal digits at `at` when `codes` replaces them.
int restoreCode(char* pdf, int at, const QHash<ushort, ushort>& codes)
{
    bool ok = false;
    const ushort code = QByteArray(pdf + at, 4).toUShort(&ok, 16);
    const ushort replacement = ok ? codes.value(code) : 0;
    if (!replacement) {
        return 0;
    }
    const QByteArray digits = QByteArray::number(replacement, 16).toUpper().rightJustified(4, '0');
    std::memcpy(pdf + at, digits.constData(), 4);
    return 1;
}

/// Rewrites the destinations of one character map: in "<src> <dst>" pairs, in "<lo> <hi>
/// [<dst> ...]" ranges, and in "<lo> <lo> <dst>" ranges of one code. A range of several codes
/// from one destination is left alone: rewriting its start would move its other codes too.
int restoreMap(char* pdf, const QByteArray& view, int begin, int end,
               const QHash<ushort, ushort>& codes)
{
    static const QRegularExpression line(
        QStringLiteral("^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})>(?: (<[0-9A-Fa-f]{4}>|\\[.*\\]))?$"));
    int restored = 0;
    int start = begin;
    while (start < end) {
        int stop = view.indexOf('\n', start);
        if (stop < 0 || stop > end) {
            stop = end;
        }
        const QString text = QString::fromLatin1(view.mid(start, stop - start));
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) {
            const QString third = match.captured(3);
            if (third.isEmpty()) {
                restored += restoreCode(pdf, start + match.capturedStart(2), codes);
            } else if (third.startsWith(QLatin1Char('['))) {
                for (int at = match.capturedStart(3); at < match.capturedEnd(3); ++at) {
                    if (text.at(at) == QLatin1Char('<')) {
                        restored += restoreCode(pdf, start + at + 1, codes);
                    }
                }
            } else if (match.captured(1).compare(match.captured(2), Qt::CaseInsensitive) == 0) {
                restored += restoreCode(pdf, start + match.capturedStart(3) + 1, codes);
            }
        }
        start = stop + 1;
    }
    return restored;
}

/// The name after "/BaseFont /" in the dictionary that holds the byte at `at`.
QByteArray baseFontAround(const QByteArray& view, int at)
{
    const int open = view.lastIndexOf("<<", at);
    const int name = open < 0 ? -1 : view.indexOf(kBaseFont, open);
    if (name < 0 || name > at) {
        return QByteArray();
    }
    const int first = name + int(sizeof(kBaseFont)) - 1;
    int stop = first;
    while (stop < view.size() && !std::isspace(static_cast<unsigned char>(view.at(stop))) &&
           view.at(stop) != '/') {
        ++stop;
    }
    return view.mid(first, stop - first);
}

}  // namespace

int restoreJapaneseText(char* pdf, int size)
{
    // Looked up byte-wise: the file is mostly compressed binary data.
    const QByteArray view = QByteArray::fromRawData(pdf, size);
    const QByteArray key = QByteArrayLiteral("/ToUnicode ");
    // The character map of each font, by the font's name.
    QHash<QByteArray, QList<QByteArray>> maps;
    for (int at = view.indexOf(key); at >= 0; at = view.indexOf(key, at + 1)) {
        int digits = at + key.size();
        while (digits < size && std::isdigit(static_cast<unsigned char>(view.at(digits)))) {
            ++digits;
        }
        const QByteArray number = view.mid(at + key.size(), digits - at - key.size());
        const QByteArray font = baseFontAround(view, at);
        if (!number.isEmpty() && view.mid(digits, 4) == " 0 R" && !font.isEmpty() &&
            !maps.value(font).contains(number)) {
            maps[font].append(number);
        }
    }
    int restored = 0;
    for (auto font = maps.constBegin(); font != maps.constEnd(); ++font) {
        const QHash<ushort, ushort> codes = japaneseCodesOf(font.key());
        if (codes.isEmpty()) {
            continue;
        }
        for (const QByteArray& number : font.value()) {
            const int object = view.indexOf('\n' + number + " 0 obj");
            const int stream = object < 0 ? -1 : view.indexOf("stream\n", object);
            const int end = stream < 0 ? -1 : view.indexOf("endstream", stream);
            if (end > 0) {
                restored += restoreMap(pdf, view, stream + 7, end, codes);
            }
        }
    }
    return restored;
}
