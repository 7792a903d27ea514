#ifndef DESKTOPDOCUMENTOPENER_H
#define DESKTOPDOCUMENTOPENER_H

#include "platform/documentopener.h"

/// Opens documents through the desktop's URL handler.
class DesktopDocumentOpener : public DocumentOpener
{
public:
    bool open(const QUrl& url) override;
};

#endif
