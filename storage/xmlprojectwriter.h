#ifndef XMLPROJECTWRITER_H
#define XMLPROJECTWRITER_H

#include "storage/xmlprojectcontent.h"

class QIODevice;
class QXmlStreamWriter;

/// Writes a project as an XML document: information, settings and the areas' regions with
/// every item of their region texts as an element of its own.
class XmlProjectWriter
{
public:
    /// False when the device refused a write.
    static bool write(QIODevice* device, const XmlProjectContent& content);

private:
    static void writeItems(QXmlStreamWriter& writer, const QString& list, const QString& item,
                           const QVector<XmlProjectContent::Item>& items);
    static void writeRegion(QXmlStreamWriter& writer, const XmlProjectRegion& region);
    static void writePoint(QXmlStreamWriter& writer, const QString& name, const QString& text);
    static void writeText(QXmlStreamWriter& writer, const QString& name, const QString& text);
};

#endif
