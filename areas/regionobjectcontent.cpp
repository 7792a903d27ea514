#include <limits>

#include "areas/regiongeometry.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

namespace {

const QString kTypeKey = QStringLiteral("Type");
const QString kIdKey = QStringLiteral("Id");
const QString kShiftKey = QStringLiteral("Shift");
const QString kSectionsKey = QStringLiteral("Sections");
const QString kPointsKey = QStringLiteral("Points");
const QString kProfileKey = QStringLiteral("Profile");

// Points and sections are written as the plot shows them: its horizontal axis (-y) first,
// its vertical axis (x) second. Stored files rely on this order; the shift alone is x, y.
QString pointListText(const QVector<QPoint>& points, const QString& separator)
{
    QStringList items;
    items.reserve(points.size());
    for (const QPoint& point : points) {
        items.append(QStringLiteral("%1,%2").arg(-qint64(point.y())).arg(point.x()));
    }
    return items.join(separator);
}

// One unit beyond the widest coordinate field of the sensor's region strings (four hexadecimal
// digits): a value the sensor cannot take stays one it cannot take, and the writer still refuses
// it rather than sending it cut.
constexpr qint64 kBeyondLargestField = 0xFFFF + 1;
// However coarse the units, coordinates stay far enough inside the int range for the sums and
// differences of two of them (shifting, mirroring, fitting the centre).
constexpr qint64 kLargestCoordinate = std::numeric_limits<int>::max() / 4;

// Text from a file or the clipboard may name any number. Held near what the sensor's fields can
// carry before anything is computed from it, a coordinate cannot pull a region that fits its
// shift around it to the int range's edge, where the next shift would overflow.
int coordinateFromText(const QString& text, qint64 limit)
{
    return int(qBound(-limit, qint64(text.toInt()), limit));
}

QPoint pointFromText(const QString& horizontal, const QString& vertical, qint64 limit)
{
    return QPoint(coordinateFromText(vertical, limit), -coordinateFromText(horizontal, limit));
}

}  // namespace

QString RegionObject::content() const
{
    if (!m_contentDirty) {
        return m_contentText;
    }
    QStringList fields;
    if (m_type) {
        fields.append(QStringLiteral("Type=%1").arg(int(m_type->type())));
        fields.append(QStringLiteral("Id=%1").arg(id()));
        fields.append(parametersContent());
        fields.append(QStringLiteral("Shift=%1,%2").arg(m_center.x()).arg(m_center.y()));
        if (m_sectionsSupport && m_type->isSectioned()) {
            fields.append(QStringLiteral("Sections=") +
                          pointListText(m_sections, m_sectionSeparator));
        }
        fields.append(QStringLiteral("Points=") + pointListText(m_points, m_pointSeparator));
        // Only while the region is the one the profile came with; readers that do not know
        // the field pass it over and take the points.
        const ReadProfile profile = readProfile();
        if (!profile.isEmpty()) {
            fields.append(kProfileKey + QLatin1Char('=') + readProfileText(profile));
        }
    }
    m_contentText = fields.join(m_fieldSeparator);
    m_contentDirty = false;
    return m_contentText;
}

void RegionObject::setContent(const QString& content)
{
    setContent(content, QStringList());
}

void RegionObject::setContent(const QString& content, const QStringList& exceptions)
{
    beginUpdate();
    const QStringList fields = content.split(m_fieldSeparator, Qt::SkipEmptyParts);
    if (m_parametersManager) {
        m_parametersManager->setContent(fields);
    }
    ReadProfile profile;
    bool profileGiven = false;
    for (const QString& field : fields) {
        const QStringList parts = field.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() != 2) {
            continue;
        }
        const QString key = parts.at(0).trimmed();
        const QString value = parts.at(1).trimmed();
        if (key.isEmpty() || value.isEmpty() || exceptions.contains(key)) {
            continue;
        }
        if (key == kTypeKey) {
            applyTypeField(value);
        } else if (key == kIdKey) {
            setId(value.toInt());
        } else if (key == kShiftKey) {
            const QStringList xy = value.split(m_coordinateSeparator, Qt::SkipEmptyParts);
            if (xy.size() == 2) {
                const qint64 limit = largestTextCoordinate();
                setCenter(QPoint(coordinateFromText(xy.at(0), limit),
                                 coordinateFromText(xy.at(1), limit)),
                          true);
            }
        } else if (key == kSectionsKey) {
            applySectionsField(value);
        } else if (key == kPointsKey) {
            applyPointsField(value);
        } else if (key == kProfileKey) {
            profileGiven = readProfileFromText(value, &profile);
        }
    }
    const QVector<QPoint> givenSections = m_sections;
    sanitizeAllPoints();
    // The profile belongs to the shape the text gives, section boundaries included, which the
    // outline of its points would move; a text without one leaves the kept profile to the shape
    // it was kept for.
    if (profileGiven) {
        m_sections = givenSections;
        keepReadProfile(profile);
    }
    changed();
    endUpdate();
}

void RegionObject::applyTypeField(const QString& value)
{
    int type = value.toInt();
    if (!m_sectionsSupport && type != RegionType::NoType && (type & RegionType::kSectionedBit)) {
        type &= ~RegionType::kSectionedBit;
    }
    if (!m_excludedSupport && type != RegionType::NoType && (type & RegionType::kExcludedBit)) {
        type &= ~RegionType::kExcludedBit;
    }
    // Every region after the first is a masking region on a sensor that has them, but for the
    // lines that divide a sectioned first region: the section mode allows no masking region
    // there and would turn it into a line without its points.
    if (m_excludedSupport && (type == RegionType::NoType || !(type & RegionType::kExcludedBit)) &&
        id() != 0 && !dividesSections()) {
        type = (type & 0xF) | RegionType::kExcludedBit;
    }
    setType(RegionType::RegionTypeEnum(type));
}

void RegionObject::applySectionsField(const QString& value)
{
    if (!m_sectionsSupport) {
        return;
    }
    QVector<QPoint> sections;
    const qint64 limit = largestTextCoordinate();
    const QStringList items = value.split(m_sectionSeparator, Qt::SkipEmptyParts);
    for (const QString& item : items) {
        if (sections.size() >= m_maxSections) {
            break;
        }
        const QStringList parts = item.split(m_coordinateSeparator, Qt::SkipEmptyParts);
        if (parts.size() == 2) {
            sections.append(pointFromText(parts.at(0), parts.at(1), limit));
        }
    }
    // A field that gives no boundary the region may hold (every item malformed, or a region that
    // may hold none) leaves the boundary a new region starts with. Keeping the earlier ones would
    // make a file open differently depending on what the window held; clearing them would write
    // an empty field, which reads back as no change, so the text would not come back the same.
    if (sections.isEmpty()) {
        m_sections = initialSections();
        return;
    }
    m_sections = sections;
    if (m_sections.size() > 1) {
        sortSections();
    }
}

void RegionObject::applyPointsField(const QString& value)
{
    m_points.clear();
    const qint64 limit = largestTextCoordinate();
    const QStringList items = value.split(m_pointSeparator, Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const QStringList parts = item.split(m_coordinateSeparator, Qt::SkipEmptyParts);
        if (parts.size() == 2) {
            m_points.append(pointFromText(parts.at(0), parts.at(1), limit));
        }
    }
}

qint64 RegionObject::largestTextCoordinate() const
{
    const qint64 step = qMax(1, roundToInt(rangeResolution()));
    return qMin(kBeyondLargestField * step, kLargestCoordinate);
}
