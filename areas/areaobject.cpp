#include "areas/areaobject.h"

#include <QEvent>
#include <QJsonObject>
#include <algorithm>

#include "areas/abstractregionfactory.h"
#include "framework/parametersmodel.h"

namespace {

// The area parameter that mirrors whether the area uses sectioned regions.
const QString kModeKey = QStringLiteral("Mode");

void registerPathType()
{
    static const int id = qRegisterMetaType<QPainterPath>("QPainterPath");
    Q_UNUSED(id)
}

}  // namespace

QJsonArray AreaObject::defaultColorModel()
{
    // Yellow, orange, red: the order in which the sensor's outputs switch.
    return QJsonArray{QJsonObject{{"r", 255}, {"g", 255}}, QJsonObject{{"r", 255}, {"g", 165}},
                      QJsonObject{{"r", 255}}};
}

AreaObject::AreaObject(QObject* parent, AbstractRegionFactory* factory)
    : QObject(parent)
    , m_regionColorModel(defaultColorModel())
    , m_regionFactory(factory)
    , m_parametersManager(QSharedPointer<ParametersModel>::create())
{
    registerPathType();
    connect(this, &AreaObject::areachanged, this, &AreaObject::onAreaChanged);
    connect(m_parametersManager.data(), &ParametersModel::parametersChanged, this,
            &AreaObject::onParametersChanged);
}

AreaObject::~AreaObject() = default;

AreaObject& AreaObject::operator=(const AreaObject& other)
{
    beginUpdate();
    UndoRedoSupport::operator=(other);
    if (&other != this) {
        m_id = other.m_id;
        m_fieldSeparator = other.m_fieldSeparator;
        m_paramSeparator = other.m_paramSeparator;
        m_sectionSeparator = other.m_sectionSeparator;
        m_enabled = other.m_enabled;
        m_defaultAlpha = other.m_defaultAlpha;
        m_fieldOfView = other.m_fieldOfView;
        m_maxRange = other.m_maxRange;
        m_minRange = other.m_minRange;
        m_rangeResolution = other.m_rangeResolution;
        m_supportsDetached = other.m_supportsDetached;
        m_labelFormat = other.m_labelFormat;
        m_areaParametersModel = other.m_areaParametersModel;
        m_regionParametersModel = other.m_regionParametersModel;
        m_globalParams = other.m_globalParams;
        m_regionColorModel = other.m_regionColorModel;
        m_regionFactory = other.m_regionFactory;
        m_maxSections = other.m_maxSections;
        *m_parametersManager = *other.m_parametersManager;
        setRegionCount(other.size());
        const int count = std::min(size(), other.size());
        for (int i = 0; i < count; ++i) {
            *at(i) = *other.at(i);
        }
        markStale();
    }
    endUpdate();
    return *this;
}

UndoRedoSupport& AreaObject::operator=(const UndoRedoSupport& other)
{
    if (const auto* area = dynamic_cast<const AreaObject*>(&other)) {
        *this = *area;
    } else {
        UndoRedoSupport::operator=(other);
    }
    return *this;
}

BatchUpdateSupport& AreaObject::operator=(const BatchUpdateSupport& other)
{
    if (const auto* area = dynamic_cast<const AreaObject*>(&other)) {
        *this = *area;
    }
    return *this;
}

bool AreaObject::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateTranslation();
    }
    return QObject::event(event);
}

QString AreaObject::label() const
{
    return QString(m_labelFormat).replace(QLatin1String("%1"), QString::number(m_id));
}

void AreaObject::forEachInBatch(const std::function<void(AbstractRegionObject*)>& function)
{
    beginUpdate();
    forEachRegion(function);
    endUpdate();
}

void AreaObject::forEachRegion(const std::function<void(AbstractRegionObject*)>& function) const
{
    for (const QSharedPointer<AbstractRegionObject>& region : *this) {
        function(region.data());
    }
}

void AreaObject::setId(int id)
{
    if (m_id == id) {
        return;
    }
    m_id = id;
    // The text starts with the id; a stale cache would save the old number.
    markStale();
    if (isLaserOffOrOutputDemo() && m_enabled) {
        m_enabled = false;
        emit areachanged();
        emit enabledChanged(false);
    }
    emit idChanged(id);
    emit areachanged();
}

void AreaObject::setEnabled(bool state, bool force)
{
    if (state != m_enabled || force) {
        m_enabled = state && !isLaserOffOrOutputDemo();
        emit areachanged();
        // The flag as stored, which a laser-off or output-demo area keeps false.
        emit enabledChanged(m_enabled);
    }
}

void AreaObject::setEnabled(bool state)
{
    setEnabled(state, false);
}

void AreaObject::setRegionColor(int index, const QColor& color)
{
    if (index < 0 || index >= size() || at(index)->color() == color) {
        return;
    }
    at(index)->setColor(color);
    emit areachanged();
}

void AreaObject::setFieldOfView(const QPainterPath& field)
{
    if (m_fieldOfView == field) {
        return;
    }
    m_fieldOfView = field;
    forEachInBatch([&field](AbstractRegionObject* region) { region->setFieldOfView(field); });
    emit fieldOfViewChanged(field);
}

void AreaObject::setMaxRange(double range)
{
    if (m_maxRange == range) {
        return;
    }
    m_maxRange = range;
    forEachInBatch([range](AbstractRegionObject* region) { region->setMaxRange(range); });
    emit maxRangeChanged(range);
}

void AreaObject::setMinRange(double range)
{
    if (m_minRange == range) {
        return;
    }
    m_minRange = range;
    forEachInBatch([range](AbstractRegionObject* region) { region->setMinRange(range); });
    emit minRangeChanged(range);
}

void AreaObject::setSupportsDetached(bool state)
{
    if (m_supportsDetached == state) {
        return;
    }
    m_supportsDetached = state;
    forEachInBatch([state](AbstractRegionObject* region) { region->setSupportsDetached(state); });
    emit supportsDetachedChanged(state);
}

void AreaObject::setRangeResolution(double rangeResolution)
{
    if (!(rangeResolution > 0) || m_rangeResolution == rangeResolution) {
        return;
    }
    m_rangeResolution = rangeResolution;
    forEachInBatch([rangeResolution](AbstractRegionObject* region) {
        region->setRangeResolution(rangeResolution);
    });
    emit rangeResolutionChanged(rangeResolution);
}

void AreaObject::setLabel(const QString& labelFormat)
{
    if (m_labelFormat != labelFormat) {
        m_labelFormat = labelFormat;
        emit labelChanged(labelFormat);
    }
}

void AreaObject::reset()
{
    beginUpdate();
    m_parametersManager->reset();
    forEachRegion([](AbstractRegionObject* region) { region->reset(); });
    endUpdate();
}

void AreaObject::updateTranslation()
{
    forEachInBatch([](AbstractRegionObject* region) { region->updateTranslation(); });
}

QSharedPointer<AbstractRegionObject> AreaObject::appendRegion(int position)
{
    if (!m_regionFactory) {
        return {};
    }
    QSharedPointer<AbstractRegionObject> region(m_regionFactory->createRegion(position));
    if (region) {
        region->setFieldOfView(m_fieldOfView);
        region->setMaxRange(m_maxRange);
        region->setMinRange(m_minRange);
        region->setRangeResolution(m_rangeResolution);
        region->setSupportsDetached(m_supportsDetached);
        region->setParametersModel(m_regionParametersModel);
        region->setSectionsSupport(m_sectionsSupport);
        region->setExcludedSupport(m_excludedSupport);
        // The position is the id the linking gives the region.
        const QStringList sections = m_maxSections.split(m_sectionSeparator, Qt::SkipEmptyParts);
        if (position >= 0 && position < sections.size()) {
            region->setMaxSections(sections.at(position).toInt(nullptr, 16));
        }
        connect(region.data(), &AbstractRegionObject::regionChanged, this,
                &AreaObject::onRegionChanged);
        append(region);
    }
    return region;
}

void AreaObject::setRegionCount(int count)
{
    if (count == size()) {
        return;
    }
    beginUpdate();
    while (size() > 0 && size() > count) {
        // A later region may still hold it as its master until the regions are linked again.
        disconnect(last().data(), nullptr, this, nullptr);
        removeLast();
    }
    QVector<QSharedPointer<AbstractRegionObject>> added;
    while (size() < count) {
        const QSharedPointer<AbstractRegionObject> region = appendRegion(size());
        if (!region) {
            break;
        }
        added.append(region);
    }
    if (m_regionFactory) {
        m_regionFactory->linkRegions(m_id, this);
        m_regionFactory->applyRegionMode(m_id, this,
                                         isMultiSectionType() ? AbstractRegionFactory::SectionsOn
                                                              : AbstractRegionFactory::SectionsOff);
        // A region added on a sensor with masking regions starts as one, as the regions the
        // area had when the support came: a new project would otherwise give this area plain
        // regions where another area of the same sensor has masking ones.
        if (m_excludedSupport && !added.isEmpty()) {
            m_regionFactory->applyRegionMode(m_id, &added, AbstractRegionFactory::ExcludedOn);
        }
    }
    for (int i = 0; i < size(); ++i) {
        at(i)->setColor(colorFromModel(m_regionColorModel, i));
    }
    markStale();
    endUpdate();
    resetUndoOperation();
}

void AreaObject::removeRegion(int id)
{
    if (id < 0 || id >= size()) {
        return;
    }
    disconnect(at(id).data(), nullptr, this, nullptr);
    remove(id);
    markStale();
    emit areachanged();
}

void AreaObject::setParametersModel(const QJsonArray& model)
{
    if (m_areaParametersModel == model) {
        return;
    }
    m_areaParametersModel = model;
    m_parametersManager->setModel(model);
    emit parametersModelChanged(model);
}

void AreaObject::setParametersContent(const QStringList& lines)
{
    m_parametersManager->setContent(lines);
}

void AreaObject::setRegionParametersModel(const QJsonArray& model)
{
    if (m_regionParametersModel == model) {
        return;
    }
    m_regionParametersModel = model;
    forEachInBatch([&model](AbstractRegionObject* region) { region->setParametersModel(model); });
    emit regionParametersModelChanged(model);
}

void AreaObject::setGlobalParams(bool state)
{
    if (m_globalParams == state) {
        return;
    }
    m_globalParams = state;
    beginUpdate();
    onRegionParamsChanged();
    resetUndoOperation();
    markStale();
    endUpdate();
    emit globalParamsChanged(state);
}

void AreaObject::setRegionColorModel(const QJsonArray& model)
{
    if (m_regionColorModel == model) {
        return;
    }
    m_regionColorModel = model;
    beginUpdate();
    for (int i = 0; i < size(); ++i) {
        at(i)->setColor(colorFromModel(model, i));
    }
    endUpdate();
    emit regionColorModelChanged(model);
}

QColor AreaObject::colorFromModel(const QJsonArray& model, int index) const
{
    if (model.isEmpty()) {
        return QColor();
    }
    if (index < 0 || index >= model.size()) {
        index = model.size() - 1;
    }
    const QJsonObject entry = model.at(index).toObject();
    return QColor(entry.value(QStringLiteral("r")).toInt(0),
                  entry.value(QStringLiteral("g")).toInt(0),
                  entry.value(QStringLiteral("b")).toInt(0),
                  entry.value(QStringLiteral("a")).toInt(m_defaultAlpha));
}

void AreaObject::setSectionsMode(int sectionsMode)
{
    beginUpdate();
    if (m_regionFactory) {
        m_regionFactory->applyRegionMode(m_id, this, sectionsMode);
    }
    endUpdate();
}

void AreaObject::setMaxSections(const QString& maxSections)
{
    if (m_maxSections == maxSections) {
        return;
    }
    m_maxSections = maxSections;
    const QStringList entries = maxSections.split(m_sectionSeparator, Qt::SkipEmptyParts);
    if (!entries.isEmpty()) {
        beginUpdate();
        forEachRegion([&entries](AbstractRegionObject* region) {
            if (region->id() >= 0 && region->id() < entries.size()) {
                region->setMaxSections(entries.at(region->id()).toInt(nullptr, 16));
            }
        });
        endUpdate();
    }
    emit maxSectionsChanged(maxSections);
}

void AreaObject::setOutputDemo(const QVector<int>& outputDemo)
{
    if (m_outputDemo != outputDemo) {
        m_outputDemo = outputDemo;
    }
}

void AreaObject::setSectionsSupport(bool state)
{
    m_sectionsSupport = state;
    forEachInBatch([state](AbstractRegionObject* region) {
        region->setSectionsSupport(state);
        region->updateTranslation();
    });
}

void AreaObject::setExcludedSupport(bool state)
{
    m_excludedSupport = state;
    beginUpdate();
    forEachRegion([state](AbstractRegionObject* region) { region->setExcludedSupport(state); });
    if (m_regionFactory) {
        m_regionFactory->applyRegionMode(
            m_id, this,
            state ? AbstractRegionFactory::ExcludedOn : AbstractRegionFactory::ExcludedOff);
    }
    endUpdate();
}

void AreaObject::setRegionLabel(const QString& text)
{
    forEachInBatch([&text](AbstractRegionObject* region) {
        region->setLabelText(text);
        region->updateTranslation();
    });
}

bool AreaObject::rotate(double degrees)
{
    // Asked first, so that a refusal leaves no region of the area turned.
    if (!canRotate(degrees)) {
        return false;
    }
    // An area the rotation leaves as it was (no points, or only regions that do not turn) tells
    // no change: told, its row took it for an edit and dropped the marks of a transfer cut short.
    const QString before = content();
    const bool blocked = blockSignals(true);
    forEachInBatch([degrees](AbstractRegionObject* region) { region->rotate(degrees); });
    blockSignals(blocked);
    if (content() != before) {
        emit areachanged();
    }
    return true;
}

bool AreaObject::canRotate(double degrees) const
{
    return std::all_of(begin(), end(),
                       [degrees](const QSharedPointer<AbstractRegionObject>& region) {
                           return region->canRotate(degrees);
                       });
}

bool AreaObject::isEmpty() const
{
    return std::all_of(begin(), end(), [](const QSharedPointer<AbstractRegionObject>& region) {
        return region->isEmpty();
    });
}

bool AreaObject::isUnset() const
{
    return std::all_of(begin(), end(), [](const QSharedPointer<AbstractRegionObject>& region) {
        return region->isUnset();
    });
}

bool AreaObject::isMultiSectionType() const
{
    return std::any_of(begin(), end(), [](const QSharedPointer<AbstractRegionObject>& region) {
        return region->isMultiSectionType();
    });
}

bool AreaObject::isDependencyType() const
{
    return size() < 2 || std::all_of(begin() + 1, end(),
                                     [](const auto& region) { return region->isDependencyType(); });
}

bool AreaObject::isRegionParametersGlobalCompatible() const
{
    if (size() == 0) {
        return true;
    }
    const QStringList first = at(0)->parametersContent();
    return std::all_of(begin(), end(),
                       [&first](const QSharedPointer<AbstractRegionObject>& region) {
                           return region->parametersContent() == first;
                       });
}

void AreaObject::onRegionChanged()
{
    beginUpdate();
    onRegionParamsChanged();
    markStale();
    endUpdate();
}

void AreaObject::onRegionParamsChanged()
{
    if (size() == 0 || !m_globalParams) {
        return;
    }
    const QStringList lines = at(0)->parametersContent();
    for (const QSharedPointer<AbstractRegionObject>& region : qAsConst(*this)) {
        if (region->parametersContent() != lines) {
            const bool blocked = region->blockSignals(true);
            region->setParametersContent(lines);
            region->blockSignals(blocked);
        }
    }
}

void AreaObject::onAreaChanged()
{
    // The mode goes first: when it changes, the nested change records the snapshot, and that
    // snapshot already holds the mode that matches the regions. Recorded the other way round,
    // undoing a switch to sectioned regions would land on a text whose mode switches them back.
    m_parametersManager->setValue(kModeKey, isMultiSectionType() ? 1 : 0);
    const bool dragging = std::any_of(
        begin(), end(), [](const auto& region) { return region->continuousOperation(); });
    // A change made in steps (Delete, a paste, a rotation) is recorded once, when its batch
    // ends: recorded on the way, its first step (the parameters set back, the regions not yet)
    // became a state of its own, and Undo landed there with the parameters left at default.
    if (!dragging && updateDepth() == 0) {
        saveUndoState();
    }
}

void AreaObject::onParametersChanged()
{
    markStale();
    beginUpdate();
    // Without a "Mode" parameter there is no mode to apply: reading 0 would turn every
    // sectioned region back into a single one at each parameter edit and lose its sections.
    if (m_regionFactory && m_parametersManager->contains(kModeKey)) {
        m_regionFactory->applyRegionMode(m_id, this, m_parametersManager->value(kModeKey).toInt());
    }
    endUpdate();
    emit areachanged();
}
