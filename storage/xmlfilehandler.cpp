#include "storage/xmlfilehandler.h"

#include <QXmlStreamAttributes>

#include "storage/xmlnamecodec.h"

namespace {

const QString kAreas = QStringLiteral("Areas");
const QString kArea = QStringLiteral("Area");
const QString kRegion = QStringLiteral("Region");
const QString kInformation = QStringLiteral("Information");
const QString kSettings = QStringLiteral("Settings");

const QString kTypeItem = QStringLiteral("type");
const QString kShiftItem = QStringLiteral("shift");
const QString kSectionsItem = QStringLiteral("sections");
const QString kPointsItem = QStringLiteral("points");

// What each kind of text may not hold, so that it stays one value of the line-based texts:
// lines of key and value; region texts of ":"-separated items of "key=value"; area lines of
// "|"-separated items; points of ","-separated coordinates joined by "|".
const QString kLineBreaks = QStringLiteral("\n\r");
const QString kRegionField = QStringLiteral("\n\r:=");
const QString kCoordinate = QStringLiteral("\n\r:=|,");
const QString kAreaField = QStringLiteral("\n\r|=");

bool holdsAny(const QString& text, const QString& characters)
{
    for (const QChar c : characters) {
        if (text.contains(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void XmlFileHandler::LineTable::set(const QString& key, const QString& line)
{
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        m_lines[found.value()] = line;
        return;
    }
    m_index.insert(key, m_lines.size());
    m_lines << line;
}

void XmlFileHandler::LineTable::clear()
{
    m_index.clear();
    m_lines.clear();
}

XmlFileHandler::XmlFileHandler() = default;

bool XmlFileHandler::startElement(const QString& name, const QXmlStreamAttributes& attributes)
{
    if (!m_refusal.isEmpty()) {
        return false;
    }
    if (m_elementPath.size() >= kMaxDepth) {
        return refuse(tr("Elements are nested deeper than %1 levels").arg(kMaxDepth));
    }
    m_elementPath << name;
    count(name, 1);
    if (name == kInformation) {
        m_sections.information.clear();
        m_informationTable.clear();
    } else if (name == kSettings) {
        m_sections.settings.clear();
        m_settingsTable.clear();
    } else if (name == kAreas) {
        m_sections.areas.clear();
        m_finishedAreas.clear();
        m_areaTexts.clear();
        m_regionTexts.clear();
        m_regionItems.clear();
        m_regionParameters.clear();
        m_areaParameters.clear();
        m_points.clear();
    } else if (name == kArea) {
        m_regionTexts.clear();
        m_regionItems.clear();
        m_regionParameters.clear();
        m_areaParameters.clear();
        m_points.clear();
        m_areaId = elementId(attributes);
    } else if (name == kRegion) {
        m_regionItems.clear();
        m_regionParameters.clear();
        m_points.clear();
        m_regionId = elementId(attributes);
    } else if (name == QLatin1String("Points") || name == QLatin1String("Sections")) {
        m_points.clear();
    }
    return true;
}

bool XmlFileHandler::characters(const QString& text)
{
    if (!m_refusal.isEmpty()) {
        return false;
    }
    if (!m_elementPath.isEmpty()) {
        m_texts.insert(m_elementPath.last(), text);
    }
    return true;
}

bool XmlFileHandler::endElement(const QString& name)
{
    if (!m_refusal.isEmpty()) {
        return false;
    }
    if (m_open.areas > 0) {
        endAreaElement(name);
    } else if (m_open.information > 0) {
        if (name == QLatin1String("Info")) {
            endKeyValue(&m_informationTable, m_informationLimit);
        }
    } else if (m_open.settings > 0) {
        if (name == QLatin1String("Setting")) {
            endKeyValue(&m_settingsTable, m_settingsLimit);
        }
    }

    if (name == kAreas) {
        m_sections.areas = m_finishedAreas;
        m_finishedAreas.clear();
    } else if (name == kInformation) {
        m_sections.information = m_informationTable.lines();
        m_informationTable.clear();
    } else if (name == kSettings) {
        m_sections.settings = m_settingsTable.lines();
        m_settingsTable.clear();
    }
    if (!m_elementPath.isEmpty()) {
        count(m_elementPath.takeLast(), -1);
    }
    return m_refusal.isEmpty();
}

void XmlFileHandler::count(const QString& name, int step)
{
    if (name == kAreas) {
        m_open.areas += step;
    } else if (name == kArea) {
        m_open.area += step;
    } else if (name == kRegion) {
        m_open.region += step;
    } else if (name == kInformation) {
        m_open.information += step;
    } else if (name == kSettings) {
        m_open.settings += step;
    }
}

QString XmlFileHandler::fieldText(const QString& text, const QString& forbidden,
                                  const QString& what)
{
    // The writer leaves no blanks around a value, and the area and region texts drop them.
    const QString value = text.trimmed();
    if (holdsAny(value, forbidden)) {
        refuse(tr("The field %1 holds a line break or a separator").arg(what));
        return QString();
    }
    return value;
}

bool XmlFileHandler::refuse(const QString& reason)
{
    if (m_refusal.isEmpty()) {
        m_refusal = reason;
    }
    return false;
}

void XmlFileHandler::endAreaElement(const QString& name)
{
    if (name == kAreas) {
        finishAreas();
        return;
    }
    if (m_open.area == 0) {
        return;
    }
    if (name == kArea) {
        finishArea();
    } else if (m_open.region > 0) {
        endRegionElement(name);
    } else {
        const QString key = fieldText(XmlNameCodec::decode(name), kAreaField, name);
        const QString value = fieldText(text(name, QStringLiteral("0")), kAreaField, name);
        m_areaParameters.set(key, key + QLatin1Char('=') + value);
        m_texts.clear();
    }
}

QString XmlFileHandler::coordinate(const QString& name)
{
    return fieldText(text(name, QStringLiteral("0")), kCoordinate, name);
}

void XmlFileHandler::endRegionElement(const QString& name)
{
    const QString zero = QStringLiteral("0");
    if (name == QLatin1String("X") || name == QLatin1String("Y")) {
        // Their texts wait for the enclosing shift or point.
        return;
    }
    if (name == kRegion) {
        finishRegion();
    } else if (name == QLatin1String("Type")) {
        if (m_texts.contains(name)) {
            m_regionItems.insert(kTypeItem, QStringLiteral("Type=") +
                                                fieldText(m_texts.value(name), kRegionField, name));
        }
    } else if (name == QLatin1String("Shift")) {
        m_regionItems.insert(kShiftItem,
                             QStringLiteral("Shift=%1,%2").arg(coordinate("X"), coordinate("Y")));
    } else if (name == QLatin1String("Point")) {
        if (m_points.size() <= m_pointLimit) {
            m_points << coordinate("X") + QLatin1Char(',') + coordinate("Y");
        }
    } else if (name == QLatin1String("Points")) {
        m_regionItems.insert(kPointsItem, "Points=" + m_points.join(QLatin1Char('|')));
        m_points.clear();
    } else if (name == QLatin1String("Sections")) {
        m_regionItems.insert(kSectionsItem, "Sections=" + m_points.join(QLatin1Char('|')));
        m_points.clear();
    } else {
        const QString key = fieldText(XmlNameCodec::decode(name), kRegionField, name);
        m_regionParameters.set(
            key, key + QLatin1Char('=') + fieldText(text(name, zero), kRegionField, name));
    }
    m_texts.clear();
}

void XmlFileHandler::endKeyValue(LineTable* table, int limit)
{
    // Keys and values are taken as they stand, blanks included; only a line break would
    // split their line.
    const QString key = text("Key", QString());
    const QString value = text("Value", QString());
    if (holdsAny(key, kLineBreaks) || holdsAny(value, kLineBreaks)) {
        refuse(tr("A key or value holds a line break"));
    } else if (table->size() <= limit) {
        table->set(key, key + QLatin1Char('=') + value);
    }
    m_texts.clear();
}

void XmlFileHandler::finishRegion()
{
    // Regions the sensor cannot hold are never used, so they are not kept either.
    if (m_regionId >= 0 && m_regionId < m_maxRegions) {
        QStringList items;
        items << m_regionItems.value(kTypeItem, QStringLiteral("Type=3"));
        items << QStringLiteral("Id=%1").arg(m_regionId);
        items << m_regionParameters.lines();
        items << m_regionItems.value(kShiftItem, QStringLiteral("Shift=0,0"));
        if (!m_regionItems.value(kSectionsItem).isEmpty()) {
            items << m_regionItems.value(kSectionsItem);
        }
        items << m_regionItems.value(kPointsItem, QStringLiteral("Points=0,0"));
        m_regionTexts.insert(m_regionId, items.join(QLatin1Char(':')));
    }
    m_regionId = -1;
    m_regionItems.clear();
    m_regionParameters.clear();
}

void XmlFileHandler::finishArea()
{
    if (m_areaId >= 0 && m_areaId < m_maxAreas) {
        QStringList head{QStringLiteral("Area=%1").arg(m_areaId)};
        head << m_areaParameters.lines();
        QStringList lines{head.join(QLatin1Char('|'))};
        for (int i = 0; i < m_maxRegions; ++i) {
            lines << regionText(i);
        }
        m_areaTexts.insert(m_areaId, lines.join(QLatin1Char('\n')));
    }
    m_areaId = -1;
    m_areaParameters.clear();
    m_regionTexts.clear();
    m_texts.clear();
}

void XmlFileHandler::finishAreas()
{
    QStringList list;
    for (int i = 0; i < m_maxAreas; ++i) {
        QString area = m_areaTexts.value(i);
        if (area.isEmpty()) {
            QStringList lines{QStringLiteral("Area=%1").arg(i)};
            for (int j = 0; j < m_maxRegions; ++j) {
                lines << defaultRegion(j);
            }
            area = lines.join(QLatin1Char('\n'));
        }
        list << area;
    }
    m_finishedAreas = list;
    m_areaTexts.clear();
    m_texts.clear();
}

QString XmlFileHandler::text(const QString& name, const QString& missing) const
{
    return m_texts.value(name, missing);
}

QString XmlFileHandler::regionText(int id) const
{
    const QString region = m_regionTexts.value(id);
    return region.isEmpty() ? defaultRegion(id) : region;
}

int XmlFileHandler::elementId(const QXmlStreamAttributes& attributes)
{
    QString value = QStringLiteral("0");
    if (!attributes.isEmpty() &&
        attributes.first().qualifiedName().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0) {
        value = attributes.first().value().toString();
    }
    bool ok = false;
    const int id = value.toInt(&ok, 10);
    return ok && id >= 0 ? id : -1;
}

QString XmlFileHandler::defaultRegion(int id)
{
    return QStringLiteral("Type=3:Id=%1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=0,0")
        .arg(id);
}
