#include "storage/xmlprojectwriter.h"

#include <QIODevice>
#include <QStringList>
#include <QXmlStreamWriter>

#include "storage/xmlnamecodec.h"

namespace {

// Only characters that XML 1.0 allows go into the document; the stream writer gives up on the
// whole document at the first other one.
QString xmlCharacters(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
            continue;
        }
        const ushort u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) ||
                             (u >= 0xE000 && u <= 0xFFFD);
        if (allowed) {
            result += c;
        }
    }
    return result;
}

}  // namespace

bool XmlProjectWriter::write(QIODevice* device, const XmlProjectContent& content)
{
    QXmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("Skarnel"));

    writeItems(writer, QStringLiteral("Information"), QStringLiteral("Info"), content.information);
    if (content.hasSettings) {
        writeItems(writer, QStringLiteral("Settings"), QStringLiteral("Setting"), content.settings);
    }

    writer.writeStartElement(QStringLiteral("Areas"));
    for (const XmlProjectArea& area : content.areas) {
        writer.writeStartElement(QStringLiteral("Area"));
        writer.writeAttribute(QStringLiteral("Id"), QString::number(area.id));
        for (const XmlProjectRegion& region : area.regions) {
            writeRegion(writer, region);
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();

    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

void XmlProjectWriter::writeItems(QXmlStreamWriter& writer, const QString& list,
                                  const QString& item,
                                  const QVector<XmlProjectContent::Item>& items)
{
    writer.writeStartElement(list);
    for (const XmlProjectContent::Item& entry : items) {
        writer.writeStartElement(item);
        writeText(writer, QStringLiteral("Key"), entry.first);
        writeText(writer, QStringLiteral("Value"), entry.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void XmlProjectWriter::writeRegion(QXmlStreamWriter& writer, const XmlProjectRegion& region)
{
    writer.writeStartElement(QStringLiteral("Region"));
    writer.writeAttribute(QStringLiteral("Id"), QString::number(region.id));
    const QStringList items = region.fieldSeparator.isEmpty()
                                  ? QStringList{region.content}
                                  : region.content.split(region.fieldSeparator, Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const QStringList parts = item.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() < 2) {
            continue;
        }
        const QString key = parts.at(0).trimmed();
        const QString value = parts.at(1).trimmed();
        if (key == QLatin1String("Id")) {
            continue;
        }
        if (key == QLatin1String("Shift")) {
            writePoint(writer, key, value);
        } else if (key == QLatin1String("Points") || key == QLatin1String("Sections")) {
            writer.writeStartElement(key);
            for (const QString& point : value.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                writePoint(writer, QStringLiteral("Point"), point);
            }
            writer.writeEndElement();
        } else if (!key.isEmpty()) {
            // Parameter names come from the sensor profiles and need not be XML names.
            writeText(writer, XmlNameCodec::encode(key), value);
        }
    }
    writer.writeEndElement();
}

void XmlProjectWriter::writePoint(QXmlStreamWriter& writer, const QString& name,
                                  const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    writer.writeStartElement(name);
    writeText(writer, QStringLiteral("X"), parts.value(0, QStringLiteral("0")));
    writeText(writer, QStringLiteral("Y"), parts.value(1, QStringLiteral("0")));
    writer.writeEndElement();
}

void XmlProjectWriter::writeText(QXmlStreamWriter& writer, const QString& name, const QString& text)
{
    writer.writeTextElement(name, xmlCharacters(text));
}
