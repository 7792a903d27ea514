#ifndef FILEASSOCIATION_H
#define FILEASSOCIATION_H

#include <QStringList>

/// Makes the desktop open project files with this program.
class FileAssociation
{
public:
    virtual ~FileAssociation() = default;

    /// `extensions` with their dot, such as ".arax".
    virtual void registerExtensions(const QStringList& extensions) = 0;
};

#endif
