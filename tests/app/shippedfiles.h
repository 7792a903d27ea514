#ifndef SHIPPEDFILES_H
#define SHIPPEDFILES_H

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Where the build put the profiles, the configuration and the pictures beside the program, and
// which sources under profiles/ they were made from.

/// The folder of the program, which holds config.set, plugins/ and images/.
QString shippedDirectory();

/// The JSON sources under profiles/, relative to it ("zx-emu-10.json", "fragments/...").
QStringList shippedSources();

/// The absolute path of the source `relative`.
QString sourcePath(const QString& relative);

/// The file the build made from the source `relative`.
QString shippedPath(const QString& relative);

/// The profile sources alone: those at the top of profiles/ other than the configuration.
QStringList profileSources();

/// The shipped profile made from `relative`, read through the program's own reader.
QJsonObject shippedProfile(const QString& relative);

#endif
