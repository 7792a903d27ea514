#include "editor/regiontypeselector.h"

#include <QButtonGroup>
#include <QEvent>
#include <QScopedValueRollback>
#include <QToolButton>

#include "editor/editorresources.h"
#include "framework/lazyiconengine.h"
#include "ui_regiontypeselector.h"

namespace {

enum ExtraPage
{
    DependentPage = 0,
    ExcludedPage = 1
};

enum IndependentPage
{
    SinglePage = 0,
    SectionedPage = 1
};

}  // namespace

RegionTypeSelector::RegionTypeSelector(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::RegionTypeSelector)
    , m_buttonGroup(new QButtonGroup(this))
{
    initEditorResources();
    m_form->setupUi(this);
    struct Entry
    {
        QToolButton* button;
        const char* name;
        RegionType::RegionTypeEnum type;
        const char* icon;
    };
    const Entry entries[] = {
        {m_form->arcButton, "ARC_TYPE_BUTTON", RegionType::ArcType, ":/RegionTypeWidget/arc.png"},
        {m_form->rectButton, "RECT_TYPE_BUTTON", RegionType::RectangleType,
         ":/RegionTypeWidget/rectangle.png"},
        {m_form->polyButton, "POLYGON_TYPE_BUTTON", RegionType::PolygonType,
         ":/RegionTypeWidget/polygon.png"},
        {m_form->fanButton, "FAN_TYPE_BUTTON", RegionType::FanType, ":/RegionTypeWidget/fan.png"},
        {m_form->straightButton, "STRAIGHT_TYPE_BUTTON", RegionType::StraightType,
         ":/RegionTypeWidget/straight.png"},
        {m_form->ratioButton, "RATIO_TYPE_BUTTON", RegionType::RatioType,
         ":/RegionTypeWidget/ratio.png"},
        {m_form->arcMultiButton, "ARC_MULTI_TYPE_BUTTON", RegionType::ArcMultiType,
         ":/RegionTypeWidget/arc.png"},
        {m_form->rectMultiButton, "RECT_MULTI_TYPE_BUTTON", RegionType::RectangleMultiType,
         ":/RegionTypeWidget/rectangle.png"},
        {m_form->polyMultiButton, "POLYGON_MULTI_TYPE_BUTTON", RegionType::PolygonMultiType,
         ":/RegionTypeWidget/polygon.png"},
        {m_form->arcExcludeButton, "ARC_EXCLUDE_TYPE_BUTTON", RegionType::ExcludedArcType,
         ":/RegionTypeWidget/exclude_arc.png"},
        {m_form->rectExcludeButton, "RECT_EXCLUDE_TYPE_BUTTON", RegionType::ExcludedRectangleType,
         ":/RegionTypeWidget/exclude_rect.png"},
        {m_form->polyExcludeButton, "POLYGON_EXCLUDE_TYPE_BUTTON", RegionType::ExcludedPolygonType,
         ":/RegionTypeWidget/exclude_polygon.png"},
    };
    for (const Entry& entry : entries) {
        entry.button->setObjectName(QLatin1String(entry.name));
        entry.button->setIcon(LazyIconEngine::icon(QLatin1String(entry.icon)));
        m_buttonGroup->addButton(entry.button, entry.type);
    }
    m_buttonGroup->setExclusive(true);
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &RegionTypeSelector::modeButtonClicked);
    m_form->undependStackedWidget->setCurrentIndex(SinglePage);
    m_form->extraStackedWidget->setCurrentIndex(DependentPage);
}

RegionTypeSelector::~RegionTypeSelector() = default;

QAbstractButton* RegionTypeSelector::button(RegionType::RegionTypeEnum type) const
{
    return m_buttonGroup ? m_buttonGroup->button(type) : nullptr;
}

void RegionTypeSelector::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
    }
    QWidget::changeEvent(event);
}

void RegionTypeSelector::modeButtonClicked(int id)
{
    if (m_region) {
        // The region ignores its own kind, so a click on the checked button changes nothing.
        m_region->setType(RegionType::RegionTypeEnum(id));
    }
}

void RegionTypeSelector::setSectionsMode(bool state)
{
    m_form->undependStackedWidget->setCurrentIndex(state ? SectionedPage : SinglePage);
}

void RegionTypeSelector::setExcluded(bool state)
{
    m_form->extraStackedWidget->setCurrentIndex(state ? ExcludedPage : DependentPage);
}

void RegionTypeSelector::setDetachedDependentActive(bool state)
{
    if (state == m_detachedDependentActive) {
        return;
    }
    m_detachedDependentActive = state;
    updateRegionType();
}

void RegionTypeSelector::setRegion(RegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    if (m_master) {
        disconnect(m_master, nullptr, this, nullptr);
    }
    m_region = region;
    m_master = nullptr;
    if (!m_region) {
        return;
    }
    connect(m_region, &AbstractRegionObject::regionChanged, this,
            &RegionTypeSelector::updateRegionType);
    if (m_region->hasMasterRegion()) {
        m_master = m_region->masterRegion().data();
        connect(m_master, &RegionObject::typeChanged, this, &RegionTypeSelector::updateRegionType);
    }
    setExcluded(m_region->excludedSupport());
    updateRegionType();
}

bool RegionTypeSelector::dependentTypesAvailable() const
{
    const QSharedPointer<RegionObject> master = m_region->masterRegion();
    return master && (m_detachedDependentActive || master->center().isNull());
}

void RegionTypeSelector::updateRegionType()
{
    if (!m_region || !m_buttonGroup) {
        return;
    }
    // The region may be changed, and so announce itself again, from within this update.
    const QPointer<RegionObject> region = m_region;
    const QList<QAbstractButton*> buttons = m_buttonGroup->buttons();
    for (QAbstractButton* button : buttons) {
        button->setEnabled(
            region->isTypeAllowed(RegionType::RegionTypeEnum(m_buttonGroup->id(button))));
    }
    if (QAbstractButton* current = button(region->typeValue())) {
        const QSignalBlocker blocker(current);
        current->setChecked(true);
    }

    const bool available = dependentTypesAvailable();
    m_form->dependentGroupBox->setEnabled(available);
    if (available && region->isMultiSectionType()) {
        // Under a sectioned master the sensor takes no other dependent kind.
        m_form->straightButton->click();
        if (!region) {
            return;
        }
        region->setType(RegionType::StraightType);
        m_form->fanButton->setEnabled(false);
        m_form->ratioButton->setEnabled(false);
    }
    // A dependent kind without a master at the sensor has nothing to depend on. The kind's own
    // bit is asked, not the master: a first region has no master and may still hold one.
    const RegionType::RegionTypeEnum type = region->typeValue();
    const bool dependentKind =
        type != RegionType::NoType && (type & RegionType::kDependentBit) != 0;
    if (!available && dependentKind && !m_resettingRegion) {
        // A default kind that is itself dependent would bring the reset back here for ever.
        const QScopedValueRollback<bool> guard(m_resettingRegion, true);
        region->reset();
        if (!region) {
            return;
        }
    }
    setExcluded(region->excludedSupport());
    m_form->undependentGroupBox->setEnabled(!region->isExcludedDependent());
}
