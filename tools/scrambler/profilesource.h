#ifndef PROFILESOURCE_H
#define PROFILESOURCE_H

#include <QByteArray>
#include <QString>

// The checks a JSON source of the shipped profiles and configuration passes before it is
// scrambled. The reader's rules are textual: it cuts every "//" as a comment and takes every
// "include(" for a directive, inside strings too, and a missing include silently becomes "{}".
// A source that trips over one of them would load as something other than what was written, so
// the build refuses it instead.

/// Why the reader would not take `text`, the source at `path`, as it is written: a string that
/// holds "//" or "include(", an include whose source `<name>.json` is not beside the file, or a
/// text that is no JSON once each include stands for a value. The message names the file and
/// the line. Empty when the source is sound.
QString sourceProblem(const QByteArray& text, const QString& path);

/// What the scrambled file holds for `text`: the source without its comments, includes kept.
QByteArray shippedPayload(const QByteArray& text);

#endif
