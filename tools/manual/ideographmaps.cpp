#include "ideographmaps.h"

#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <cctype>

namespace {

bool isJapanese(ushort code)
{
    return (code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

/// Rewrites the four hexadecimal digits at `at` when `codes` replaces them.
int restoreCode(QByteArray* pdf, int at, const QHash<ushort, ushort>& codes)
{
    bool ok = false;
    const ushort code = pdf->mid(at, 4).toUShort(&ok, 16);
    const ushort replacement = ok ? codes.value(code) : 0;
    if (!replacement) {
        return 0;
    }
    pdf->replace(at, 4, QByteArray::number(replacement, 16).toUpper().rightJustified(4, '0'));
    return 1;
}

/// Rewrites the destinations of one character map: in "<src> <dst>" pairs, in "<lo> <hi>
/// [<dst> ...]" ranges, and in "<lo> <lo> <dst>" ranges of one code. A range of several codes
/// from one destination is left alone: rewriting its start would move its other codes too.
int restoreMap(QByteArray* pdf, int begin, int end, const QHash<ushort, ushort>& codes)
{
    static const QRegularExpression line(
        QStringLiteral("^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})>(?: (<[0-9A-Fa-f]{4}>|\\[.*\\]))?$"));
    int restored = 0;
    int start = begin;
    while (start < end) {
        int stop = pdf->indexOf('\n', start);
        if (stop < 0 || stop > end) {
            stop = end;
        }
        const QString text = QString::fromLatin1(pdf->mid(start, stop - start));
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
QByteArray baseFontAround(const QByteArray& pdf, int at)
{
    const int open = pdf.lastIndexOf("<<", at);
    const int name = open < 0 ? -1 : pdf.indexOf("/BaseFont /", open);
    if (name < 0 || name > at) {
        return QByteArray();
    }
    int stop = name + 11;
    while (stop < pdf.size() && !std::isspace(static_cast<unsigned char>(pdf.at(stop))) &&
           pdf.at(stop) != '/') {
        ++stop;
    }
    return pdf.mid(name + 11, stop - name - 11);
}

}  // namespace

int restoreJapaneseText(QByteArray* pdf, const QByteArray& fontName,
                        const QHash<ushort, ushort>& codes)
{
    // Looked up byte-wise: the file is mostly compressed binary data.
    const QByteArray key = QByteArrayLiteral("/ToUnicode ");
    QList<QByteArray> maps;
    for (int at = pdf->indexOf(key); at >= 0; at = pdf->indexOf(key, at + 1)) {
        int digits = at + key.size();
        while (digits < pdf->size() && std::isdigit(static_cast<unsigned char>(pdf->at(digits)))) {
            ++digits;
        }
        const QByteArray number = pdf->mid(at + key.size(), digits - at - key.size());
        if (!number.isEmpty() && pdf->mid(digits, 4) == " 0 R" &&
            baseFontAround(*pdf, at).contains(fontName) && !maps.contains(number)) {
            maps.append(number);
        }
    }
    int restored = 0;
    for (const QByteArray& number : maps) {
        const int object = pdf->indexOf('\n' + number + " 0 obj");
        const int stream = object < 0 ? -1 : pdf->indexOf("stream\n", object);
        const int end = stream < 0 ? -1 : pdf->indexOf("endstream", stream);
        if (end > 0) {
            restored += restoreMap(pdf, stream + 7, end, codes);
        }
    }
    return restored;
}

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
