#include "logs/logtext.h"

#include <QTextCodec>

namespace {

// Opens a line of a multi-line value written escaped; no writer put it there before.
const QByteArray kEscapedLine = QByteArrayLiteral("\\:");
const char kHexDigits[] = "0123456789ABCDEF";

// What the reader's trimming takes from the ends of a one-line value, line breaks aside.
bool isEdgeBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

/// `bytes` with "\", line feeds and carriage returns escaped, and with `edges` the blanks at
/// either end as "\xHH".
QByteArray escaped(const QByteArray& bytes, bool edges)
{
    int first = 0;
    int last = bytes.size();
    if (edges) {
        while (first < last && isEdgeBlank(bytes.at(first))) {
            ++first;
        }
        while (last > first && isEdgeBlank(bytes.at(last - 1))) {
            --last;
        }
    }
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (i < first || i >= last) {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

/// The bytes of an escaped text; "\[" is read as "[" only at the start when `bracketFirst`.
QByteArray unescaped(const QByteArray& line, bool bracketFirst)
{
    QByteArray bytes;
    bytes.reserve(line.size());
    for (int i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        const char next = i + 1 < line.size() ? line.at(i + 1) : '\0';
        if (c != '\\') {
            bytes += c;
        } else if (next == '\\' || next == 'n' || next == 'r' ||
                   (next == '[' && i == 0 && bracketFirst)) {
            bytes += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            ++i;
        } else if (next == 'x' && i + 3 < line.size() && hexDigit(line.at(i + 2)) >= 0 &&
                   hexDigit(line.at(i + 3)) >= 0) {
            bytes += char(hexDigit(line.at(i + 2)) * 16 + hexDigit(line.at(i + 3)));
            i += 3;
        } else {
            bytes += c;
        }
    }
    return bytes;
}

}  // namespace

QString decodeLogText(const QByteArray& line)
{
    bool ascii = true;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // With its size: given the array alone, Qt stops at the first NUL byte.
    if (ascii) {
        return QString::fromLatin1(line.constData(), line.size());
    }
    static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = utf8->toUnicode(line.constData(), line.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        return QString::fromLatin1(line.constData(), line.size());
    }
    return text;
}

QByteArray encodeLogValue(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return bytes.startsWith('[') ? '\\' + escaped(bytes, true) : escaped(bytes, true);
}

QString decodeLogValue(const QByteArray& line)
{
    return decodeLogText(line.contains('\\') ? unescaped(line, true) : line);
}

QByteArray encodeLogBlock(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + 16);
    for (int start = 0; start <= bytes.size();) {
        int end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        const QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) {
            // The reader drops a carriage return before a line end, as a log written on Windows
            // has one there.
            out += kEscapedLine;
            out += escaped(line, false);
        } else if (line.startsWith('[') || line.startsWith('\\')) {
            out += '\\';
            out += line;
        } else {
            out += line;
        }
        out += '\n';
        start = end + 1;
    }
    return out;
}

QString decodeLogBlockLine(const QByteArray& line)
{
    if (line.startsWith(kEscapedLine)) {
        return decodeLogText(unescaped(line.mid(kEscapedLine.size()), false));
    }
    return decodeLogText(line.startsWith('\\') ? line.mid(1) : line);
}
