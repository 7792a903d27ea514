#include "areas/regionobject.h"

#include <algorithm>
#include <vector>

#include "areas/kinds/regiontypefactory.h"
#include "framework/parametersmodel.h"

RegionObject::RegionObject(QObject* parent)
    : AbstractRegionObject(parent)
    , m_typeFactory(new RegionTypeFactory)
{
    updateTranslation();
    setType(m_defaultType);
    connectOwnSignals();
}

namespace {

// Masters whose release an outer region destructor has taken over on this thread; null while
// no region chain is being torn down.
thread_local std::vector<QSharedPointer<RegionObject>>* t_releasing = nullptr;

}  // namespace

RegionObject::~RegionObject()
{
    // Every region holds its master strongly, and its kind holds the master's kind, so
    // dropping the last region of a long chain would destroy the chain recursively, a few
    // stack frames per region: a file with a few hundred thousand regions overflows the stack.
    // The kind goes first, while its master's kind is still held by the master region; then
    // the outermost destructor releases the masters one after the other, and a nested one
    // only hands its master over.
    m_type.reset();
    if (!m_masterRegion) {
        return;
    }
    if (t_releasing) {
        t_releasing->push_back(std::move(m_masterRegion));
        return;
    }
    std::vector<QSharedPointer<RegionObject>> releasing;
    releasing.push_back(std::move(m_masterRegion));
    t_releasing = &releasing;
    while (!releasing.empty()) {
        QSharedPointer<RegionObject> master = std::move(releasing.back());
        releasing.pop_back();
        master.reset();
    }
    t_releasing = nullptr;
}

void RegionObject::connectOwnSignals()
{
    connect(this, &AbstractRegionObject::colorChanged, this, &RegionObject::setDirty);
    connect(this, &AbstractRegionObject::fieldOfViewChanged, this, &RegionObject::setDirty);
    connect(this, &AbstractRegionObject::maxRangeChanged, this, [this](double range) {
        if (m_type) {
            m_type->setMaxRange(range);
        }
        sanitizeAllPoints();
        changed();
    });
    connect(this, &AbstractRegionObject::rangeResolutionChanged, this, [this] {
        sanitizeAllPoints();
        changed();
    });
    connect(this, &AbstractRegionObject::minRangeChanged, this, [this](double range) {
        if (m_type) {
            m_type->setMinRange(range);
        }
        changed();
    });
    connect(this, &AbstractRegionObject::supportsDetachedChanged, this,
            &RegionObject::onSupportsDetachedChanged);
    connect(this, &AbstractRegionObject::idChanged, this, [this] {
        m_contentDirty = true;
        emit regionChanged();
    });
}

AbstractRegionObject& RegionObject::operator=(const AbstractRegionObject& other)
{
    AbstractRegionObject::operator=(other);
    beginUpdate();
    if (const auto* region = dynamic_cast<const RegionObject*>(&other)) {
        UndoRedoSupport::operator=(*region);
        copyFrom(*region);
    }
    endUpdate();
    return *this;
}

RegionObject& RegionObject::operator=(const RegionObject& other)
{
    AbstractRegionObject::operator=(other);
    beginUpdate();
    UndoRedoSupport::operator=(other);
    copyFrom(other);
    endUpdate();
    return *this;
}

void RegionObject::copyFrom(const RegionObject& other)
{
    if (&other == this) {
        return;
    }
    m_center = other.m_center;
    if (other.m_type) {
        const QSharedPointer<RegionType> kind = createType(other.typeValue());
        if (kind) {
            m_type = kind;
        }
    } else {
        // A copy of a region without a kind has none either; keeping ours would leave the
        // written area forever different from the sensor's copy of it.
        m_type.reset();
    }
    m_points = other.m_points;
    m_sections = other.m_sections;
    m_maxSections = other.m_maxSections;
    if (m_parametersManager && other.m_parametersManager) {
        *m_parametersManager = *other.m_parametersManager;
    }
    m_fieldSeparator = other.m_fieldSeparator;
    m_coordinateSeparator = other.m_coordinateSeparator;
    m_pointSeparator = other.m_pointSeparator;
    m_sectionSeparator = other.m_sectionSeparator;
    m_rangePoints = other.m_rangePoints;
    m_keptProfile = other.m_keptProfile;
    m_cachedPath = other.m_cachedPath;
    markStale();
}

void RegionObject::markStale()
{
    m_contentDirty = true;
    m_pathDirty = true;
    m_outlineStamp = 0;
}

void RegionObject::changed()
{
    markStale();
    if (m_quietDepth == 0) {
        emit regionChanged();
    }
}

void RegionObject::changeQuietly(const std::function<void()>& change)
{
    beginUpdate();
    ++m_quietDepth;
    change();
    --m_quietDepth;
    markStale();
    endUpdate();
}

void RegionObject::setDirty()
{
    changed();
}

RegionType::RegionTypeEnum RegionObject::typeValue() const
{
    return m_type ? m_type->type() : RegionType::NoType;
}

QSharedPointer<RegionType> RegionObject::createType(RegionType::RegionTypeEnum value)
{
    if (!m_typeFactory) {
        return {};
    }
    QSharedPointer<RegionType> kind(m_typeFactory->create(value));
    if (!kind) {
        return {};
    }
    if (m_masterRegion) {
        kind->setMasterType(m_masterRegion->regionType());
        kind->setMasterPoints(m_masterRegion->points());
        kind->setMasterCenter(m_masterRegion->center());
        kind->setMasterSections(m_masterRegion->sections());
        if ((value & RegionType::kDependentBit) != 0) {
            setCenter(m_masterRegion->center(), false);
        }
    }
    kind->setMaxRange(maxRange());
    // The kind's minimum range is the region's own: a kind made after the last range change
    // must not join drawn lines at 0 where an older one joins them at the minimum range.
    kind->setMinRange(minRange());
    kind->setMaxSections(m_maxSections);
    return kind;
}

void RegionObject::setType(RegionType::RegionTypeEnum value)
{
    if (typeValue() == value) {
        return;
    }
    beginUpdate();
    m_type = createType(value);
    if (m_type) {
        const QPainterPath master = masterPath();
        m_points = m_type->fitPoints(m_points, m_center, master);
        m_sections = m_type->normaliseSections(m_sections, m_points, m_center);
        masterRegionChanged();
    }
    emit typeChanged(value);
    changed();
    endUpdate();
}

void RegionObject::setTypeFactory(RegionTypeFactory* factory)
{
    if (factory == m_typeFactory.get()) {
        return;
    }
    m_typeFactory.reset(factory);
    emit typeFactoryChanged(factory);
}

bool RegionObject::isTypeAllowed(RegionType::RegionTypeEnum value) const
{
    if (value == RegionType::NoType || !m_type) {
        return false;
    }
    const bool dependent = (value & RegionType::kDependentBit) != 0;
    const bool excluded = (value & RegionType::kExcludedBit) != 0;
    if (m_type->isSectioned()) {
        if (hasMasterRegion()) {
            return hasSectionsInChain() ? value == RegionType::StraightType : dependent;
        }
        return !dependent;
    }
    return hasMasterRegion() || (!dependent && !excluded);
}

bool RegionObject::hasSectionsInChain() const
{
    // Masters are the regions before this one in its area, so the chain ends.
    for (const RegionObject* region = this; region; region = region->m_masterRegion.data()) {
        if (region->m_sections.size() > 1) {
            return true;
        }
    }
    return false;
}

bool RegionObject::dividesSections() const
{
    return m_masterRegion && m_masterRegion->isMultiSectionType();
}

void RegionObject::setMasterRegion(const QSharedPointer<AbstractRegionObject>& masterRegion)
{
    const QSharedPointer<RegionObject> master = masterRegion.objectCast<RegionObject>();
    if (master == m_masterRegion) {
        return;
    }
    if (m_masterRegion) {
        disconnect(m_masterRegion.data(), nullptr, this, nullptr);
    }
    m_masterRegion = master;
    if (!m_masterRegion) {
        return;
    }
    connect(m_masterRegion.data(), &RegionObject::typeChanged, this,
            &RegionObject::masterRegionTypeChanged);
    connect(m_masterRegion.data(), &AbstractRegionObject::regionChanged, this,
            &RegionObject::masterRegionChanged);
    masterRegionTypeChanged(m_masterRegion->typeValue());
    masterRegionChanged();
}

// A dependent region follows its master with one change notice, not one per step of the way:
// the next region in the chain follows every notice, so two per region would make the last of
// a chain of n follow one edit of the first 2^(n-1) times.
void RegionObject::masterRegionChanged()
{
    if (!isDependencyType()) {
        return;
    }
    changeQuietly([this] {
        setCenter(m_masterRegion->center(), false);
        m_type->setMasterPoints(m_masterRegion->points());
        m_type->setMasterType(m_masterRegion->regionType());
        m_type->setMasterCenter(m_masterRegion->center());
        m_type->setMasterSections(m_masterRegion->sections());
        if (m_type->isSectioned() &&
            (m_sections.size() > 1 || m_masterRegion->hasSectionsInChain()) &&
            m_type->type() != RegionType::StraightType) {
            setType(RegionType::StraightType);
        }
        sanitizeAllPoints();
    });
}

void RegionObject::masterRegionTypeChanged(RegionType::RegionTypeEnum)
{
    if (!m_masterRegion) {
        return;
    }
    changeQuietly([this] {
        if (m_type) {
            m_type->setMasterType(m_masterRegion->regionType());
        }
        sanitizeAllPoints();
    });
}

void RegionObject::setParametersManager(const QSharedPointer<ParametersModel>& manager)
{
    if (manager == m_parametersManager) {
        return;
    }
    if (m_parametersManager) {
        disconnect(m_parametersManager.data(), nullptr, this, nullptr);
        disconnect(this, nullptr, m_parametersManager.data(), nullptr);
    }
    m_parametersManager = manager;
    if (manager) {
        manager->setModel(parametersModel());
        connect(this, &AbstractRegionObject::parametersModelChanged, manager.data(),
                &ParametersModel::setModel);
        connect(manager.data(), &ParametersModel::parametersChanged, this, [this] {
            m_contentDirty = true;
            emit regionChanged();
        });
    }
    m_contentDirty = true;
    emit regionChanged();
    emit parametersManagerChanged(manager.data());
}

QStringList RegionObject::parametersContent() const
{
    return m_parametersManager ? m_parametersManager->content() : QStringList();
}

void RegionObject::setParametersContent(const QStringList& lines)
{
    if (m_parametersManager) {
        m_parametersManager->setContent(lines);
    }
}

void RegionObject::updateTranslation()
{
    if (!m_labelText.isEmpty()) {
        setLabel(m_labelText);
    } else if (m_sectionsSupport) {
        setLabel(tr("Region %1"));
    } else {
        setLabel(tr("Out %1"));
    }
}

void RegionObject::reset()
{
    beginUpdate();
    setType(m_defaultType);
    if (m_parametersManager) {
        m_parametersManager->reset();
    }
    resetCenter();
    resetPoints();
    resetSections();
    endUpdate();
}

void RegionObject::setFieldSeparator(const QString& fieldSeparator)
{
    if (m_fieldSeparator != fieldSeparator) {
        m_fieldSeparator = fieldSeparator;
        m_contentDirty = true;
        emit regionChanged();
    }
}

void RegionObject::setMaxSections(int maxSections)
{
    if (m_maxSections == maxSections) {
        return;
    }
    beginUpdate();
    m_maxSections = maxSections;
    // The kind limits section moves by it; a kind made earlier must see the new count.
    if (m_type) {
        m_type->setMaxSections(maxSections);
    }
    endUpdate();
    emit maxSectionsChanged(maxSections);
}

void RegionObject::setSectionsSupport(bool sectionsSupport)
{
    if (m_sectionsSupport != sectionsSupport) {
        m_sectionsSupport = sectionsSupport;
        emit sectionsSupportChanged(sectionsSupport);
    }
}

void RegionObject::setExcludedSupport(bool excludedSupport)
{
    if (m_excludedSupport == excludedSupport) {
        return;
    }
    beginUpdate();
    m_excludedSupport = excludedSupport;
    endUpdate();
    emit excludedSupportChanged(excludedSupport);
}

void RegionObject::setRangePoints(const RangePoints& rangePoints)
{
    if (m_rangePoints != rangePoints) {
        m_rangePoints = rangePoints;
    }
}

QPoint RegionObject::pointAt(int index) const
{
    return index >= 0 && index < m_points.size() ? m_points.at(index) : m_center;
}

QPointF RegionObject::vertexAt(int index) const
{
    return QPointF(pointAt(index));
}

QPointF RegionObject::sectionAt(int index) const
{
    return index >= 0 && index < m_sections.size() ? QPointF(m_sections.at(index)) : QPointF();
}

bool RegionObject::isUnset() const
{
    return m_type && m_type->type() == m_defaultType && m_points.size() == 1 &&
           (!m_parametersManager || m_parametersManager->isDefault());
}

bool RegionObject::isEmpty() const
{
    return std::all_of(m_points.cbegin(), m_points.cend(),
                       [](const QPoint& point) { return point.isNull(); });
}

bool RegionObject::isMultiSectionType() const
{
    return m_type && m_type->isSectioned();
}

bool RegionObject::isDependencyType() const
{
    return m_masterRegion && m_masterRegion->m_type && m_type &&
           (m_type->type() & RegionType::kDependentBit) != 0;
}

bool RegionObject::isExcludedDependent() const
{
    return m_masterRegion && m_masterRegion->m_type && m_type &&
           (m_type->type() & RegionType::kExcludedBit) != 0;
}

bool RegionObject::isPolygonType() const
{
    const int value = typeValue();
    return value == RegionType::PolygonType || value == RegionType::PolygonMultiType ||
           value == RegionType::ExcludedPolygonType;
}

bool RegionObject::isArcType() const
{
    const int value = typeValue();
    return value == RegionType::ArcType || value == RegionType::ArcMultiType ||
           value == RegionType::ExcludedArcType;
}

bool RegionObject::isExtraVertex(int index) const
{
    const int value = typeValue();
    if (!isPolygonType() && value != RegionType::PolygonProfileType &&
        value != RegionType::PolygonMultiProfileType) {
        return false;
    }
    // Integer points: equal within any tolerance below one millimetre.
    return pointAt(index) == m_center;
}
