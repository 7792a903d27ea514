#include "sensor/valuefieldcodec.h"

#include <limits>

namespace {

enum FieldType
{
    kBinary = 0,
    kUnsignedDecimal = 1,
    kUnsignedHexadecimal = 2,
    kSignedDecimal = 3,
    kSignedHexadecimal = 4,
    kAsciiString = 5,
};

int baseOf(int type)
{
    switch (type) {
        case kBinary:
            return 2;
        case kUnsignedDecimal:
        case kSignedDecimal:
            return 10;
        case kUnsignedHexadecimal:
        case kSignedHexadecimal:
            return 16;
        default:
            return 0;
    }
}

bool isSigned(int type)
{
    return type == kSignedDecimal || type == kSignedHexadecimal;
}

// Positions come from replies of any length; saturate instead of overflowing.
int advance(int position, int by)
{
    if (by > 0 && position > std::numeric_limits<int>::max() - by) {
        return std::numeric_limits<int>::max();
    }
    return position + by;
}

quint64 magnitudeOf(qint64 value)
{
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

QByteArray digitsOf(quint64 magnitude, int base)
{
    return QByteArray::number(magnitude, base).toUpper();
}

}  // namespace

QVariant decodeValueField(const QByteArray& data, int type, int& position, int width)
{
    // A negative width would move the caller backwards over the data; it reads nothing.
    width = qMax(0, width);
    const int start = position;
    const bool inside = data.size() > start;
    position = advance(start, width);

    if (type == kAsciiString) {
        return inside ? data.mid(start, width) : QByteArray();
    }
    const int base = baseOf(type);
    if (base == 0) {
        return QVariant();
    }
    if (!inside) {
        return QVariant(qulonglong(0));
    }

    int digitsStart = start;
    bool negative = false;
    if (isSigned(type) && start >= 0) {
        const char sign = data.at(start);
        if (sign == '-' || sign == '+') {
            negative = sign == '-';
            digitsStart = start + 1;
            position = advance(position, 1);
        }
    }
    bool ok = false;
    const qulonglong magnitude = data.mid(digitsStart, width).toULongLong(&ok, base);
    if (!ok) {
        return QVariant(qulonglong(0));
    }
    return QVariant(negative ? qulonglong(0) - magnitude : magnitude);
}

QVariant decodeValueFields(const QByteArray& data, int type, int& position, int width, int count)
{
    if (count <= 0 || width < 0 || width % count != 0) {
        return QVariant();
    }
    QVariantList values;
    for (int i = 0; i < count; ++i) {
        const QVariant value = decodeValueField(data, type, position, width / count);
        if (!value.isValid()) {
            return QVariant();
        }
        values.append(value);
    }
    return values;
}

QByteArray encodeValueField(const QVariant& value, int type, int width)
{
    if (value.type() == QVariant::List) {
        const QVariantList elements = value.toList();
        if (elements.isEmpty()) {
            return QByteArray();
        }
        QByteArray fields;
        for (const QVariant& element : elements) {
            fields += encodeValueField(element, type, width / elements.size());
        }
        return fields;
    }
    if (type == kAsciiString) {
        return value.toByteArray();
    }
    const int base = baseOf(type);
    if (base == 0) {
        return QByteArray();
    }
    const qint64 number = value.toLongLong();
    QByteArray field = digitsOf(magnitudeOf(number), base);
    if (field.size() < width) {
        field.prepend(QByteArray(width - field.size(), '0'));
    } else {
        field.truncate(qMax(0, width));
    }
    if (isSigned(type) && number < 0) {
        field.prepend('-');
    }
    return field;
}

QVariant numberFromFieldText(const QByteArray& text, int type)
{
    const int base = baseOf(type);
    if (base == 0 || text.isEmpty()) {
        return QVariant();
    }
    QByteArray digits = text;
    bool negative = false;
    if (isSigned(type) && (digits.startsWith('-') || digits.startsWith('+'))) {
        negative = digits.startsWith('-');
        digits.remove(0, 1);
    }
    // toULongLong would take blanks and a sign of its own; the field takes neither.
    for (const char c : qAsConst(digits)) {
        const bool digit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit) {
            return QVariant();
        }
    }
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    if (!ok || magnitude > quint64(std::numeric_limits<qint64>::max())) {
        return QVariant();
    }
    const qint64 number = qint64(magnitude);
    return QVariant(qlonglong(negative ? -number : number));
}

bool valueFitsField(const QVariant& value, int type, int width)
{
    if (value.type() == QVariant::List) {
        // Texts have no fixed width to share, and nested lists no field form at all.
        const QVariantList elements = value.toList();
        if (elements.isEmpty() || type == kAsciiString || width % elements.size() != 0) {
            return false;
        }
        for (const QVariant& element : elements) {
            if (element.type() == QVariant::List ||
                !valueFitsField(element, type, width / elements.size())) {
                return false;
            }
        }
        return true;
    }
    if (type == kAsciiString) {
        return value.canConvert<QByteArray>() && value.toByteArray().size() <= width;
    }
    const int base = baseOf(type);
    if (base == 0 || !value.isValid()) {
        return false;
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || (number < 0 && !isSigned(type))) {
        return false;
    }
    if (number == 0) {
        // Zero decodes from any field, even one of no characters.
        return width >= 0;
    }
    return digitsOf(magnitudeOf(number), base).size() <= width;
}
