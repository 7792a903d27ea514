#include "storage/xmlnamecodec.h"

namespace {

const QLatin1Char kEscape('_');
const QLatin1Char kEscapeMark('x');
// "_x", four hexadecimal digits, "_".
constexpr int kEscapeLength = 7;

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool keeps(const QString& name, int i)
{
    const QChar c = name.at(i);
    if (c == kEscape) {
        // A "_" that stays is never followed by an "x", so every "_x" in a name is an escape.
        return i + 1 >= name.size() || name.at(i + 1) != kEscapeMark;
    }
    if (isAsciiLetter(c)) {
        return true;
    }
    // Digits, "-" and "." may not start a name.
    const bool inner = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                       c == QLatin1Char('.');
    return inner && i > 0;
}

bool hexDigits(const QStringRef& text, ushort* value)
{
    *value = 0;
    for (const QChar c : text) {
        const int digit = c >= QLatin1Char('0') && c <= QLatin1Char('9')   ? c.unicode() - '0'
                          : c >= QLatin1Char('A') && c <= QLatin1Char('F') ? c.unicode() - 'A' + 10
                          : c >= QLatin1Char('a') && c <= QLatin1Char('f') ? c.unicode() - 'a' + 10
                                                                           : -1;
        if (digit < 0) {
            return false;
        }
        *value = ushort(*value * 16 + digit);
    }
    return true;
}

}  // namespace

QString XmlNameCodec::encode(const QString& name)
{
    QString encoded;
    encoded.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        if (keeps(name, i)) {
            encoded += name.at(i);
        } else {
            const QString digits = QString::number(name.at(i).unicode(), 16).toUpper();
            encoded += QStringLiteral("_x") + digits.rightJustified(4, QLatin1Char('0')) + kEscape;
        }
    }
    return encoded;
}

QString XmlNameCodec::decode(const QString& name)
{
    QString decoded;
    decoded.reserve(name.size());
    int i = 0;
    while (i < name.size()) {
        if (name.at(i) == kEscape && i + kEscapeLength <= name.size() &&
            name.at(i + 1) == kEscapeMark && name.at(i + kEscapeLength - 1) == kEscape) {
            ushort unit = 0;
            if (hexDigits(name.midRef(i + 2, 4), &unit)) {
                decoded += QChar(unit);
                i += kEscapeLength;
                continue;
            }
        }
        decoded += name.at(i);
        ++i;
    }
    return decoded;
}
