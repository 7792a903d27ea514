#include "areas/areatablemodel.h"

namespace {

constexpr AreaTableItem::AreaType kAll = AreaTableItem::AllAreaType;

}  // namespace

void AreaTableModel::setRegionCount(int count)
{
    if (m_regionCount == count) {
        return;
    }
    forEachItem([count](AreaTableItem* item) { item->setRegionCount(count, kAll); });
    m_regionCount = count;
}

void AreaTableModel::setRotationOffset(double offset)
{
    if (m_rotationOffset == offset) {
        return;
    }
    forEachItem([offset](AreaTableItem* item) { item->setRotationOffset(offset, kAll); });
    m_rotationOffset = offset;
    emit rotationOffsetChanged(offset);
}

void AreaTableModel::setMirrored(bool state)
{
    if (m_mirrored == state) {
        return;
    }
    forEachItem([state](AreaTableItem* item) { item->setMirrored(state, kAll); });
    m_mirrored = state;
    emit isMirroredChanged(state);
}

void AreaTableModel::setParametersModel(const QJsonArray& model)
{
    if (m_parametersModel == model) {
        return;
    }
    forEachItem([&model](AreaTableItem* item) { item->setParametersModel(model, kAll); });
    m_parametersModel = model;
}

void AreaTableModel::setRegionParametersModel(const QJsonArray& model)
{
    if (m_regionParametersModel == model) {
        return;
    }
    forEachItem([&model](AreaTableItem* item) { item->setRegionParametersModel(model, kAll); });
    m_regionParametersModel = model;
}

void AreaTableModel::setLocalParameterGlobal(bool state)
{
    if (m_localParameterGlobal == state) {
        return;
    }
    forEachItem([state](AreaTableItem* item) {
        item->setParameterGlobal(state, AreaTableItem::LocalAreaType);
    });
    m_localParameterGlobal = state;
}

void AreaTableModel::setRegionColorModel(const QJsonArray& model)
{
    if (m_regionColorModel == model) {
        return;
    }
    forEachItem([&model](AreaTableItem* item) { item->setRegionColorModel(model, kAll); });
    m_regionColorModel = model;
}

void AreaTableModel::setRegionFactory(AbstractRegionFactory* factory)
{
    forEachItem([factory](AreaTableItem* item) { item->setRegionFactory(factory, kAll); });
    m_regionFactory = factory;
}

void AreaTableModel::setVariableAreaMode(bool state)
{
    m_variableAreaMode = state;
}

void AreaTableModel::setPreviewDisabledCondition(const Condition& func)
{
    forEachItem([&func](AreaTableItem* item) { item->setPreviewDisabledCondition(func, kAll); });
    m_previewDisabledCondition = func;
}

void AreaTableModel::setPreviewDemoCondition(const Condition& func)
{
    forEachItem([&func](AreaTableItem* item) { item->setPreviewDemoCondition(func, kAll); });
    m_previewDemoCondition = func;
}

void AreaTableModel::setMaxSections(const QString& sections)
{
    if (m_maxSections == sections) {
        return;
    }
    forEachItem([&sections](AreaTableItem* item) { item->setMaxSections(sections, kAll); });
    m_maxSections = sections;
    emit maxSectionsChanged(sections);
}

void AreaTableModel::setSectionsSupport(bool support)
{
    if (m_sectionsSupport == support) {
        return;
    }
    forEachItem([support](AreaTableItem* item) { item->setSectionsSupport(support, kAll); });
    m_sectionsSupport = support;
    emit sectionsSupportChanged(support);
}

void AreaTableModel::setExcludedSupport(bool support)
{
    if (m_excludedSupport == support) {
        return;
    }
    forEachItem([support](AreaTableItem* item) { item->setExcludedSupport(support, kAll); });
    m_excludedSupport = support;
    emit excludedSupportChanged(support);
}

void AreaTableModel::setOutputDemoArea(const QVector<int>& demo)
{
    if (m_outputDemoAreas == demo) {
        return;
    }
    forEachItem([&demo](AreaTableItem* item) { item->setOutputDemoAreas(demo, kAll); });
    m_outputDemoAreas = demo;
}

void AreaTableModel::setRegionLabel(const QString& text)
{
    forEachItem([&text](AreaTableItem* item) { item->setRegionLabel(text, kAll); });
    m_regionLabel = text;
}

void AreaTableModel::setMaxUndoSize(int value)
{
    if (maxUndoSize() == value) {
        return;
    }
    forEachItem([value](AreaTableItem* item) { item->setMaxUndoSize(value, kAll); });
    AbstractAreaTableModel::setMaxUndoSize(value);
}

void AreaTableModel::setFieldOfView(const QPainterPath& field)
{
    if (fieldOfView() == field) {
        return;
    }
    forEachItem([&field](AreaTableItem* item) { item->setFieldOfView(field, kAll); });
    AbstractAreaTableModel::setFieldOfView(field);
}

void AreaTableModel::setMinRange(double range)
{
    if (minRange() == range) {
        return;
    }
    forEachItem([range](AreaTableItem* item) { item->setMinRange(range, kAll); });
    AbstractAreaTableModel::setMinRange(range);
}

void AreaTableModel::setMaxRange(double range)
{
    if (maxRange() == range) {
        return;
    }
    forEachItem([range](AreaTableItem* item) { item->setMaxRange(range, kAll); });
    AbstractAreaTableModel::setMaxRange(range);
}

void AreaTableModel::setRangeResolution(double range)
{
    if (!(range > 0) || rangeResolution() == range) {
        return;
    }
    // Both copies: the local one takes the remote's whole state after every read, and a
    // local copy left at 1 mm would snap its points to the wrong grid.
    forEachItem([range](AreaTableItem* item) { item->setRangeResolution(range, kAll); });
    AbstractAreaTableModel::setRangeResolution(range);
}

void AreaTableModel::setSupportsDetached(bool state)
{
    if (supportsDetached() == state) {
        return;
    }
    forEachItem([state](AreaTableItem* item) { item->setSupportsDetached(state, kAll); });
    AbstractAreaTableModel::setSupportsDetached(state);
}
