#include "storage/xmlsaxreader.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include "storage/storagelogging.h"
#include "storage/xmlfilehandler.h"

QString XmlSaxReader::userText(const QXmlStreamReader& reader)
{
    // Our own refusals are translated already; the parser's texts are English only, so the
    // user gets ours and the log keeps the parser's for whoever looks into the file.
    if (reader.error() == QXmlStreamReader::CustomError) {
        return reader.errorString();
    }
    qCWarning(lcStorage).noquote() << "XML parser:" << reader.errorString() << "at line"
                                   << reader.lineNumber() << "column" << reader.columnNumber();
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        return tr("The XML document ends before it is complete");
    }
    return tr("The XML document is not well formed");
}

bool XmlSaxReader::parse(QIODevice* device, XmlFileHandler* handler, QString* error)
{
    QXmlStreamReader reader(device);
    // The stream reader may cut one text into pieces (around references and CDATA); the
    // handler gets it whole.
    QString text;
    bool hasText = false;
    const auto flushText = [&]() {
        const bool taken = !hasText || handler->characters(text);
        text.clear();
        hasText = false;
        return taken;
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += reader.text();
            hasText = true;
            continue;
        }
        bool taken = flushText();
        if (taken && token == QXmlStreamReader::StartElement) {
            taken = handler->startElement(reader.qualifiedName().toString(), reader.attributes());
        } else if (taken && token == QXmlStreamReader::EndElement) {
            taken = handler->endElement(reader.qualifiedName().toString());
        } else if (token == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty()) {
            reader.raiseError(tr("Entity declarations are not accepted"));
        }
        if (!taken) {
            reader.raiseError(handler->refusal());
        }
    }
    if (reader.hasError()) {
        if (error) {
            *error = tr("%1 (line %2, column %3)")
                         .arg(userText(reader))
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber());
        }
        return false;
    }
    return true;
}
