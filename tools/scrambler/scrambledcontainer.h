#ifndef SCRAMBLEDCONTAINER_H
#define SCRAMBLEDCONTAINER_H

#include <QByteArray>
#include <QString>

// Builds the files that the configuration reader descrambles: the scrambler writes the shipped
// profiles and configuration with it, tests and fuzz targets their fixtures. The program itself
// never writes one.

/// The unpacked container: `version`, `flags`, then `plainBody` (filler byte first) scrambled
/// with the shipping key. Whatever the flags say, the body is taken as it is.
QByteArray scrambleBody(char version, char flags, const QByteArray& plainBody);

/// The unpacked container of `payload`: flag 1 packs it, flag 2 adds its checksum, flag 4 (without
/// flag 2) its SHA-1 digest.
QByteArray scrambleContainer(const QByteArray& payload, int flags, char filler = 0);

/// A whole file: the container of `payload` in qCompress framing.
QByteArray scrambledFile(const QByteArray& payload, int flags = 2);

/// Writes `bytes` to `path`, creating its folder; false when that fails.
bool writeFixtureFile(const QString& path, const QByteArray& bytes);

/// Writes the scrambled file of `payload` to `path`.
bool writeScrambledFile(const QString& path, const QByteArray& payload, int flags = 2);

#endif
