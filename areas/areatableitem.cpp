#include "areas/areatableitem.h"

#include "areas/areaobject.h"
#include "areas/areapreview.h"

namespace {

// The copies keep their row's number whatever text they read.
const QStringList kKeepId{QStringLiteral("Area")};

}  // namespace

AreaTableItem::AreaTableItem(QObject* parent, AbstractRegionFactory* factory)
    : AbstractAreaTableItem(parent, factory)
    , m_localArea(QSharedPointer<AreaObject>::create(nullptr, factory))
    , m_remoteArea(QSharedPointer<AreaObject>::create(nullptr, factory))
    , m_localPreview(QSharedPointer<AreaPreview>::create(m_localArea))
    , m_remotePreview(QSharedPointer<AreaPreview>::create(m_remoteArea))
{
    static const int typeId = qRegisterMetaType<AreaTableItem::AreaType>("AreaType");
    Q_UNUSED(typeId)
    m_localArea->setEnabled(true);
    m_remoteArea->setEnabled(false);

    connect(m_localArea.data(), &AreaObject::areachanged, this, &AreaTableItem::onLocalAreaChanged);
    connect(m_remoteArea.data(), &AreaObject::areachanged, this,
            [this]() { emit areaChanged(RemoteAreaType); });
    connect(m_localArea.data(), &AreaObject::undoStackChanged, this,
            [this]() { emit undoStackChanged(LocalAreaType); });
    connect(m_localPreview.data(), &AreaPreview::previewChanged, this,
            [this]() { emit previewChanged(LocalAreaType); });
    connect(m_remotePreview.data(), &AreaPreview::previewChanged, this,
            [this]() { emit previewChanged(RemoteAreaType); });
}

AreaTableItem::~AreaTableItem()
{
    // Others may hold the areas beyond this row; none of their signals may reach it while its
    // members are being released.
    disconnect(m_localArea.data(), nullptr, this, nullptr);
    disconnect(m_remoteArea.data(), nullptr, this, nullptr);
}

void AreaTableItem::onLocalAreaChanged()
{
    // The first edit after a failed transfer clears its mark, unless the table holds it.
    if (m_error && !m_errorLocked) {
        m_error = false;
        emit errorChanged(false);
    }
    emit areaChanged(LocalAreaType);
}

void AreaTableItem::forAreas(AreaTypes mask, Order order,
                             const std::function<void(AreaObject*)>& func)
{
    const bool local = mask.testFlag(LocalAreaType);
    const bool remote = mask.testFlag(RemoteAreaType);
    if (order == Order::RemoteFirst && remote) {
        func(m_remoteArea.data());
    }
    if (local) {
        func(m_localArea.data());
    }
    if (order == Order::LocalFirst && remote) {
        func(m_remoteArea.data());
    }
}

void AreaTableItem::forPreviews(AreaTypes mask, Order order,
                                const std::function<void(AreaPreview*)>& func)
{
    const bool local = mask.testFlag(LocalAreaType);
    const bool remote = mask.testFlag(RemoteAreaType);
    if (order == Order::RemoteFirst && remote) {
        func(m_remotePreview.data());
    }
    if (local) {
        func(m_localPreview.data());
    }
    if (order == Order::LocalFirst && remote) {
        func(m_remotePreview.data());
    }
}

bool AreaTableItem::isChanged() const
{
    return m_localArea->content() != m_remoteArea->content();
}

QSharedPointer<AreaObject> AreaTableItem::area(AreaType type) const
{
    return type == RemoteAreaType ? m_remoteArea : m_localArea;
}

QSharedPointer<AreaPreview> AreaTableItem::preview(AreaType type) const
{
    return type == RemoteAreaType ? m_remotePreview : m_localPreview;
}

QString AreaTableItem::label(AreaType type) const
{
    return area(type)->label();
}

QString AreaTableItem::content(AreaType type) const
{
    return area(type)->content();
}

int AreaTableItem::id(AreaType type) const
{
    return area(type)->id();
}

bool AreaTableItem::isLaserOffOrOutputDemo(AreaType type) const
{
    return area(type)->isLaserOffOrOutputDemo();
}

bool AreaTableItem::canRotate(double degrees, AreaType type) const
{
    return area(type)->canRotate(degrees);
}

void AreaTableItem::setMaxUndoSize(int value, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [value](AreaObject* area) { area->setUndoLimit(value); });
}

void AreaTableItem::setFieldOfView(const QPainterPath& field, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [&field](AreaObject* area) { area->setFieldOfView(field); });
}

void AreaTableItem::setMaxRange(double range, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [range](AreaObject* area) { area->setMaxRange(range); });
}

void AreaTableItem::setMinRange(double range, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [range](AreaObject* area) { area->setMinRange(range); });
}

void AreaTableItem::setSupportsDetached(bool state, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst,
             [state](AreaObject* area) { area->setSupportsDetached(state); });
}

void AreaTableItem::undo(AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [](AreaObject* area) { area->undo(); });
}

void AreaTableItem::redo(AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [](AreaObject* area) { area->redo(); });
}

void AreaTableItem::setContent(const QString& text, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst, [&text](AreaObject* area) {
        if (area->content() != text) {
            area->setContent(text, kKeepId);
        }
    });
}

void AreaTableItem::reset(AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst, [](AreaObject* area) { area->reset(); });
}

void AreaTableItem::setRotationOffset(double offset, AreaTypes mask)
{
    forPreviews(mask, Order::LocalFirst,
                [offset](AreaPreview* preview) { preview->setRotationOffset(offset); });
}

void AreaTableItem::setMirrored(bool state, AreaTypes mask)
{
    forPreviews(mask, Order::LocalFirst,
                [state](AreaPreview* preview) { preview->setMirrored(state); });
}

void AreaTableItem::resetUndoOperation(AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [](AreaObject* area) { area->resetUndoOperation(); });
}

void AreaTableItem::beginUpdate(AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [](AreaObject* area) { area->beginUpdate(); });
}

void AreaTableItem::endUpdate(AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [](AreaObject* area) { area->endUpdate(); });
}

void AreaTableItem::setId(int index, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [this, index](AreaObject* area) {
        area->setId(index);
        if (area == m_localArea.data()) {
            area->setEnabled(true, true);
        } else {
            area->setEnabled(false);
        }
    });
}

void AreaTableItem::setRegionCount(int count, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst, [count](AreaObject* area) { area->setRegionCount(count); });
}

void AreaTableItem::setParametersModel(const QJsonArray& model, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst,
             [&model](AreaObject* area) { area->setParametersModel(model); });
}

void AreaTableItem::setRegionParametersModel(const QJsonArray& model, AreaTypes mask)
{
    forAreas(mask, Order::LocalFirst,
             [&model](AreaObject* area) { area->setRegionParametersModel(model); });
}

void AreaTableItem::setParameterGlobal(bool state, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst, [state](AreaObject* area) { area->setGlobalParams(state); });
}

void AreaTableItem::setRegionColorModel(const QJsonArray& model, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst,
             [&model](AreaObject* area) { area->setRegionColorModel(model); });
}

void AreaTableItem::setRegionFactory(AbstractRegionFactory* factory, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst,
             [factory](AreaObject* area) { area->setRegionFactory(factory); });
}

void AreaTableItem::setPreviewDisabledCondition(const Condition& func, AreaTypes mask)
{
    forPreviews(mask, Order::RemoteFirst,
                [&func](AreaPreview* preview) { preview->setDisabledCondition(func); });
}

void AreaTableItem::setPreviewDemoCondition(const Condition& func, AreaTypes mask)
{
    forPreviews(mask, Order::RemoteFirst,
                [&func](AreaPreview* preview) { preview->setDemoCondition(func); });
}

void AreaTableItem::setMaxSections(const QString& maxSections, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst,
             [&maxSections](AreaObject* area) { area->setMaxSections(maxSections); });
}

void AreaTableItem::setOutputDemoAreas(const QVector<int>& demo, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst, [&demo](AreaObject* area) { area->setOutputDemo(demo); });
}

void AreaTableItem::setSectionsSupport(bool support, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst,
             [support](AreaObject* area) { area->setSectionsSupport(support); });
}

void AreaTableItem::setRangeResolution(double range, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst,
             [range](AreaObject* area) { area->setRangeResolution(range); });
}

void AreaTableItem::setExcludedSupport(bool support, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst,
             [support](AreaObject* area) { area->setExcludedSupport(support); });
}

void AreaTableItem::setRegionLabel(const QString& text, AreaTypes mask)
{
    forAreas(mask, Order::RemoteFirst, [&text](AreaObject* area) { area->setRegionLabel(text); });
}

bool AreaTableItem::rotate(double degrees, AreaTypes mask)
{
    bool accepted = true;
    forAreas(mask, Order::LocalFirst, [&accepted, degrees](AreaObject* area) {
        accepted = accepted && area->canRotate(degrees);
    });
    if (accepted) {
        forAreas(mask, Order::LocalFirst, [degrees](AreaObject* area) { area->rotate(degrees); });
    }
    return accepted;
}

void AreaTableItem::copyArea(AreaObject* to, const AreaObject& from)
{
    to->beginUpdate();
    const bool enabled = to->isEnabled();
    const bool globalParams = to->globalParams();
    *to = from;
    to->setEnabled(enabled, false);
    to->setGlobalParams(globalParams);
    to->endUpdate();
}

void AreaTableItem::localToRemoteArea()
{
    if (m_localArea->content() == m_remoteArea->content()) {
        return;
    }
    copyArea(m_remoteArea.data(), *m_localArea);
}

void AreaTableItem::remoteToLocalArea()
{
    if (m_localArea->content() != m_remoteArea->content()) {
        copyArea(m_localArea.data(), *m_remoteArea);
    }
    m_localArea->resetUndoOperation();
    m_remoteArea->resetUndoOperation();
}

void AreaTableItem::setHidden(bool hidden)
{
    if (m_hidden != hidden) {
        m_hidden = hidden;
        emit hiddenChanged(hidden);
    }
}

void AreaTableItem::setUncommitted(bool uncommitted)
{
    if (m_uncommitted != uncommitted) {
        m_uncommitted = uncommitted;
        emit uncommittedChanged(uncommitted);
    }
}

void AreaTableItem::setError(bool error)
{
    if (m_error != error && !m_errorLocked) {
        m_error = error;
        emit errorChanged(error);
    }
}
