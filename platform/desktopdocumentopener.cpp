#include "platform/desktopdocumentopener.h"

#include <QDesktopServices>
#include <QFileInfo>

bool DesktopDocumentOpener::open(const QUrl& url)
{
    // The Linux desktop's opener starts its helper and reports success before the helper finds
    // out that a local file does not exist, so a missing file has to be caught here.
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}
