#ifndef VALUEFIELDCODEC_H
#define VALUEFIELDCODEC_H

#include <QByteArray>
#include <QVariant>

// The sensor's fixed-width text fields. `type` is a KivParameter/KivInformation ValueType:
// 0 binary, 1 unsigned decimal, 2 unsigned hexadecimal, 3 signed decimal, 4 signed hexadecimal,
// 5 ASCII string; anything else is unknown.
//
// Parameters, command arguments, scans, region strings and area parameters all go through these
// two functions, and stored files and sensors rely on their exact output: padding, truncation
// of over-wide numbers to their leading digits and the extra sign character of negative signed
// fields are part of the format, not mistakes to correct here. Writers that must not send a
// different value ask valueFitsField first.

/// Decodes the field of `width` characters at `position` and moves `position` past it.
/// Numeric results are 64-bit unsigned; a negative signed field holds its two's complement.
QVariant decodeValueField(const QByteArray& data, int type, int& position, int width);

/// Decodes `count` fields that share the width: each is `width` / `count` characters, as a list
/// of values is sent (see encodeValueField). Invalid when the width does not split evenly.
QVariant decodeValueFields(const QByteArray& data, int type, int& position, int width, int count);

/// Encodes `value` as a field of `width` characters (one more for a negative signed value).
/// A list is its elements one after the other, each in an equal share of the width, the way
/// the sensor takes several numbers in one field (a pair in 8 characters is two 4-digit fields).
QByteArray encodeValueField(const QVariant& value, int type, int width);

/// The number that a text written in the digits of the numeric `type` stands for ("C0A8000A" for
/// the unsigned hexadecimal kind), as encodeValueField takes it; invalid for a text, or for a
/// kind, whose digits it is not (a sign only for the signed kinds).
QVariant numberFromFieldText(const QByteArray& text, int type);

/// True when encodeValueField gives a field that decodes to `value` itself: a number whose digits
/// fit the width, not negative for the unsigned kinds, or a text no longer than the width; a
/// list of numbers whose elements each fit their share of a width that splits evenly.
bool valueFitsField(const QVariant& value, int type, int width);

#endif
