#ifndef SYSTEMDISKSPACE_H
#define SYSTEMDISKSPACE_H

#include "platform/diskspacequery.h"

/// The operating system's answer, from statvfs of the path's folder. The process's current
/// directory is never changed: other threads resolve relative paths meanwhile.
class SystemDiskSpace : public DiskSpaceQuery
{
public:
    bool query(const QString& path, DiskSpace* space) const override;
    /// One instance for everyone; it holds no state.
    static const SystemDiskSpace& instance();
};

#endif
