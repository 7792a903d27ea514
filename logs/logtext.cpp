#include "logs/logtext.h"

#include <QTextCodec>

QString decodeLogText(const QByteArray& line)
{
    bool ascii = true;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        return QString::fromLatin1(line);
    }
    static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = utf8->toUnicode(line.constData(), line.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        return QString::fromLatin1(line);
    }
    return text;
}

QByteArray encodeLogValue(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + 1);
    if (bytes.startsWith('[')) {
        out += '\\';
    }
    for (const char c : bytes) {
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

QString decodeLogValue(const QByteArray& line)
{
    if (!line.contains('\\')) {
        return decodeLogText(line);
    }
    QByteArray bytes;
    bytes.reserve(line.size());
    for (int i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        const char next = i + 1 < line.size() ? line.at(i + 1) : '\0';
        if (c == '\\' && (next == '\\' || next == 'n' || next == 'r' || (next == '[' && i == 0))) {
            bytes += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            ++i;
        } else {
            bytes += c;
        }
    }
    return decodeLogText(bytes);
}

QByteArray encodeLogBlockLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    return bytes.startsWith('[') || bytes.startsWith('\\') ? '\\' + bytes : bytes;
}

QString decodeLogBlockLine(const QByteArray& line)
{
    return decodeLogText(line.startsWith('\\') ? line.mid(1) : line);
}
