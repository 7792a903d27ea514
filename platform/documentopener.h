#ifndef DOCUMENTOPENER_H
#define DOCUMENTOPENER_H

#include <QUrl>

/// Hands a document to the desktop's default application for its type.
class DocumentOpener
{
public:
    /// What became of a document handed over.
    enum Outcome
    {
        Opened,
        /// The local file named is not there.
        NotFound,
        /// The file is there, but nothing on this computer opens files of its type.
        NoApplication
    };

    virtual ~DocumentOpener() = default;

    virtual Outcome open(const QUrl& url) = 0;
};

#endif
