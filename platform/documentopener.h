#ifndef DOCUMENTOPENER_H
#define DOCUMENTOPENER_H

#include <QUrl>

/// Hands a document to the desktop's default application for its type.
class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;

    /// False when the document could not be handed over.
    virtual bool open(const QUrl& url) = 0;
};

#endif
