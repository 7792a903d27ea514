#ifndef LOGTEXT_H
#define LOGTEXT_H

#include <QByteArray>
#include <QString>

/// A text line of a scan log: UTF-8, or Latin-1 when the line is not valid UTF-8 (a log written
/// with an 8-bit code page). NUL bytes are kept.
QString decodeLogText(const QByteArray& line);

// A line of a log that begins with "[" is a tag, and a header value is read as the one line
// after its tag: written as it stands, a value with a line break would put lines of its own
// into the header, and a line "[timestamp]" among them would start a record. The reader also
// trims a one-line value, joins the lines of a multi-line value by line ends and drops a
// carriage return before a line end. Values are therefore
// escaped with "\" where they would not read back as written: texts that hold none of "\", a
// line break, a leading "[" or blanks at either end (all that the sensors write) are written as
// they are, and logs of other writers read as they did.

/// A one-line header value: "\" as "\\", line feed and carriage return as "\n" and "\r", a
/// leading "[" as "\[", and blanks, tabs, vertical tabs and form feeds at either end as "\xHH".
QByteArray encodeLogValue(const QString& text);
/// The text of a one-line header value; a "\" before any other character stays.
QString decodeLogValue(const QByteArray& line);

/// The lines of a multi-line header value, each with a line end: the text's own lines, so that
/// they read back joined by line ends (a text that ends with a line end has an empty last
/// line). A line that begins with "[" or "\" gets a "\" before it; one that ends with a carriage
/// return, which the reader would drop, is written as "\:" and its text escaped as a one-line
/// value.
QByteArray encodeLogBlock(const QString& text);
/// The text of a line of a multi-line header value.
QString decodeLogBlockLine(const QByteArray& line);

#endif
