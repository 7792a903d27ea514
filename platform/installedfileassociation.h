#ifndef INSTALLEDFILEASSOCIATION_H
#define INSTALLEDFILEASSOCIATION_H

#include "platform/fileassociation.h"

/// The association of a Linux desktop: the desktop entry and the MIME type description that
/// the install step puts in place carry it, so nothing is written at run time.
class InstalledFileAssociation : public FileAssociation
{
public:
    void registerExtensions(const QStringList&) override {}
};

#endif
