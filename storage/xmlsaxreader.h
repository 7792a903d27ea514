#ifndef XMLSAXREADER_H
#define XMLSAXREADER_H

#include <QCoreApplication>
#include <QString>

class QIODevice;
class QXmlStreamReader;
class XmlFileHandler;

/// Reads an XML document from start to end and reports its elements and texts to an
/// XmlFileHandler as they come.
class XmlSaxReader
{
    Q_DECLARE_TR_FUNCTIONS(XmlSaxReader)

public:
    /// True when the whole document was well formed and the handler took it. A document type
    /// that declares entities is refused: the project format never has one, and expanding them
    /// multiplies the input.
    static bool parse(QIODevice* device, XmlFileHandler* handler, QString* error = nullptr);

private:
    /// What the user is told of the reader's error, in the user's language.
    static QString userText(const QXmlStreamReader& reader);
};

#endif
