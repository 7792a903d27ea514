#ifndef EDITORVALUEFROMJSON_H
#define EDITORVALUEFROMJSON_H

#include <QJsonValue>
#include <QString>
#include <QVariant>

/// `text` read whole as an integer in C notation ("0x" hexadecimal, a leading "0" octal,
/// otherwise decimal); an invalid variant when it does not read. Values beyond `int` stay
/// 64-bit.
QVariant integerFromCNotation(const QString& text);

/// A JSON value as an editor holds it, strings taken as they are: numbers become doubles,
/// true and false bools, null an invalid value, arrays lists and objects maps.
QVariant plainValueFromJson(const QJsonValue& value);

/// Like `plainValueFromJson`, except that a string that reads as an integer in C notation
/// becomes that integer.
QVariant editorValueFromJson(const QJsonValue& value);

#endif
