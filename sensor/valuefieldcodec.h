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

/// Encodes `value` as a field of `width` characters (one more for a negative signed value).
QByteArray encodeValueField(const QVariant& value, int type, int width);

/// True when encodeValueField gives a field that decodes to `value` itself: a number whose digits
/// fit the width, not negative for the unsigned kinds, or a text no longer than the width.
bool valueFitsField(const QVariant& value, int type, int width);

#endif
