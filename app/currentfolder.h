#ifndef CURRENTFOLDER_H
#define CURRENTFOLDER_H

#include <QDir>
#include <QFileInfo>
#include <QString>

/// The process's current folder is the program's memory of the last folder used: every file a
/// command, a drop or the command line names moves it to that file's folder.
inline void enterFolderOf(const QString& file)
{
    QDir::setCurrent(QFileInfo(file).absolutePath());
}

#endif
