#ifndef LOGTEXT_H
#define LOGTEXT_H

#include <QByteArray>
#include <QString>

/// A text line of a scan log: UTF-8, or Latin-1 when the line is not valid UTF-8 (a log written
/// with an 8-bit code page).
QString decodeLogText(const QByteArray& line);

#endif
