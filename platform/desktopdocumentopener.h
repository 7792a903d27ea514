#ifndef DESKTOPDOCUMENTOPENER_H
#define DESKTOPDOCUMENTOPENER_H

#include "platform/desktopapplications.h"
#include "platform/documentopener.h"

/// Opens documents through the desktop's URL handler.
class DesktopDocumentOpener : public DocumentOpener
{
public:
    /// Asks the desktop's own folders which applications open what.
    DesktopDocumentOpener() = default;
    explicit DesktopDocumentOpener(const DesktopApplications& applications);

    Outcome open(const QUrl& url) override;

private:
    DesktopApplications m_applications;
};

#endif
