#ifndef DISKSPACEQUERY_H
#define DISKSPACEQUERY_H

#include <QString>

/// The room on the file system that holds a path, in KiB.
struct DiskSpace
{
    /// What an ordinary user may still write: blocks reserved for the administrator are left out.
    double availableKiB = 0;
    double totalKiB = 0;
};

/// Asks how much room the file system of a path has left. An interface, so that the checks
/// built on it can be given any figures in a test.
class DiskSpaceQuery
{
public:
    virtual ~DiskSpaceQuery() = default;
    /// The room of the file system that holds `path` (a file that need not exist yet, or a
    /// folder); false when the system cannot tell, and `space` is left as it was.
    virtual bool query(const QString& path, DiskSpace* space) const = 0;
};

#endif
