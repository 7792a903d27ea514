#ifndef LOGTEXT_H
#define LOGTEXT_H

#include <QByteArray>
#include <QString>

/// A text line of a scan log: UTF-8, or Latin-1 when the line is not valid UTF-8 (a log written
/// with an 8-bit code page).
QString decodeLogText(const QByteArray& line);

// A line of a log that begins with "[" is a tag, and a header value is read as the one line
// after its tag: written as it stands, a value with a line break would put lines of its own
// into the header, and a line "[timestamp]" among them would start a record. Values are
// therefore escaped with "\": texts that hold none of "\", a line break or a leading "[" (all
// that the program and the sensors write) are written as they are, and logs of other writers
// read as they did.

/// A one-line header value: "\" as "\\", line feed and carriage return as "\n" and "\r", and a
/// leading "[" as "\[".
QByteArray encodeLogValue(const QString& text);
/// The text of a one-line header value; a "\" before any other character stays.
QString decodeLogValue(const QByteArray& line);

/// A line of a multi-line header value: one that begins with "[" or "\" gets a "\" before it.
QByteArray encodeLogBlockLine(const QString& line);
/// The text of a line of a multi-line header value.
QString decodeLogBlockLine(const QByteArray& line);

#endif
