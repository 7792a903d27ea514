#ifndef APPLICATIONDIRECTORY_H
#define APPLICATIONDIRECTORY_H

#include <QString>

/// The absolute folder from which the program takes its own files: the start-up configuration,
/// "/plugins", "/images/", "/i18n" and "/manual/". It is the executable's folder, also before
/// the application object exists, unless a test has pointed it elsewhere.
QString applicationDirectory();

/// Points applicationDirectory() at `directory` (tests); an empty text returns it to the
/// executable's folder.
void setApplicationDirectory(const QString& directory);

#endif
