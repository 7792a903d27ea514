#include "platform/desktopdocumentopener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

DesktopDocumentOpener::DesktopDocumentOpener(const DesktopApplications& applications)
    : m_applications(applications)
{}

DocumentOpener::Outcome DesktopDocumentOpener::open(const QUrl& url)
{
    if (url.isLocalFile()) {
        // The Linux desktop's opener starts its helper and reports success before the helper
        // finds out that the file does not exist, or that no application opens its type: both
        // have to be caught here.
        const QFileInfo file(url.toLocalFile());
        if (!file.isFile()) {
            return NotFound;
        }
        if (m_applications.forType(QMimeDatabase().mimeTypeForFile(file)).isEmpty()) {
            return NoApplication;
        }
    }
    // Without the desktop's opener (xdg-open) nothing opens it either.
    return QDesktopServices::openUrl(url) ? Opened : NoApplication;
}
