#ifndef JSONVALUECONVERSION_H
#define JSONVALUECONVERSION_H

#include <QJsonValue>
#include <QVariant>

/// A value of a JSON description as a variant: a string beginning with "0x" that reads as an
/// integer (base detected, so "0x1F" is 31) becomes that integer, every other string stays
/// text (so "12" stays text), and other values convert as Qt does (numbers become doubles).
QVariant jsonValueToVariant(const QJsonValue& value);

/// Like `jsonValueToVariant`, except that an array becomes the list of its converted elements.
QVariant jsonDefaultToVariant(const QJsonValue& value);

#endif
