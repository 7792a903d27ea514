#include "editor/areaview.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsItemGroup>
#include <QGraphicsPathItem>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "editor/regionactionmenu.h"
#include "editor/regionview.h"
#include "framework/parametersmodel.h"
#include "ui_areaview.h"

namespace {
constexpr int kIconSize = 24;
constexpr int kButtonIconSize = 16;
constexpr int kBackgroundAlpha = 100;

QIcon colorIcon(const QColor& color)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(color);
    return QIcon(pixmap);
}
}  // namespace

AreaView::AreaView(QWidget* parent)
    : QWidget(parent)
{
    ui = std::make_unique<Ui::AreaView>();
    ui->setupUi(this);
    m_backgroundGroup = new QGraphicsItemGroup;
    m_regionActionMenu = new RegionActionMenu(this);
    createShortcuts();
    m_tabWidget = ui->tabWidget;
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &AreaView::currentRegionChanged);
    ui->parameters->hide();
    ui->regionParameters->hide();
}

AreaView::~AreaView()
{
    if (m_plotter) {
        m_plotter->removeItem(m_backgroundGroup);
    }
    delete m_backgroundGroup;
    // The pages take their items off the plot; they go before the form.
    if (m_tabWidget) {
        while (m_tabWidget->count() > 0) {
            delete m_tabWidget->widget(m_tabWidget->count() - 1);
        }
    }
}

void AreaView::createShortcuts()
{
    m_nextTabAction = new QAction(this);
    m_nextTabAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    connect(m_nextTabAction, &QAction::triggered, this, &AreaView::switchTabRegion);
    addAction(m_nextTabAction);
    m_previousTabAction = new QAction(this);
    m_previousTabAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    connect(m_previousTabAction, &QAction::triggered, this, &AreaView::backSwitchTabRegion);
    addAction(m_previousTabAction);
}

RegionView* AreaView::regionView(int index) const
{
    return m_tabWidget ? qobject_cast<RegionView*>(m_tabWidget->widget(index)) : nullptr;
}

QSharedPointer<RegionObject> AreaView::regionAt(int index) const
{
    RegionView* view = regionView(index);
    return view ? view->region() : QSharedPointer<RegionObject>();
}

void AreaView::setDialogs(UserDialogs* dialogs)
{
    m_dialogs = dialogs;
    for (int i = 0; m_tabWidget && i < m_tabWidget->count(); ++i) {
        regionView(i)->setDialogs(dialogs);
    }
}

void AreaView::setArea(QSharedPointer<AreaObject> area)
{
    if (area == m_area) {
        return;
    }
    if (m_area) {
        // Only the edited area's own connections: the same area may also be the background.
        disconnect(m_area.data(), &AreaObject::areachanged, this, &AreaView::updateArea);
        disconnect(m_area.data(), &AreaObject::globalParamsChanged, this,
                   &AreaView::onGlobalParamsChanged);
        disconnect(m_area.data(), &AreaObject::parametersModelChanged, this,
                   &AreaView::onAreaParamChanged);
        for (const QSharedPointer<AbstractRegionObject>& region : qAsConst(*m_area)) {
            if (region) {
                disconnect(region.data(), nullptr, this, nullptr);
            }
        }
    }
    m_area = area;
    const int remembered = m_tabWidget->currentIndex();
    if (area) {
        setEnabled(area->isEnabled());
        m_regionActionMenu->setArea(area);
        updateRegionTabs();
        for (const QSharedPointer<AbstractRegionObject>& region : qAsConst(*area)) {
            setRegionTab(region.objectCast<RegionObject>());
        }
        ui->parameters->setModel(area->parametersManager());
        if (area->size() > 0) {
            if (auto first = area->first().objectCast<RegionObject>()) {
                ui->regionParameters->setModel(first->parametersManager());
            }
        }
        m_tabWidget->setVisible(area->size() > 0);
        connect(area.data(), &AreaObject::areachanged, this, &AreaView::updateArea);
        connect(area.data(), &AreaObject::globalParamsChanged, this,
                &AreaView::onGlobalParamsChanged);
        connect(area.data(), &AreaObject::parametersModelChanged, this,
                &AreaView::onAreaParamChanged);
        onGlobalParamsChanged(area->globalParams());
        ui->parameters->setVisible(ui->parameters->parameterCount() > 0);
    } else {
        for (int i = 0; i < m_tabWidget->count(); ++i) {
            regionView(i)->setRegion(QSharedPointer<RegionObject>());
        }
    }
    m_backgroundGroup->setVisible(m_backgroundArea && m_backgroundArea != area);
    regionSelected(remembered);
    m_regionActionMenu->setSelectedIndex(m_tabWidget->currentIndex());
}

void AreaView::updateArea()
{
    updateRegionTabs();
    updateTabLabels();
    updateDrawTool();
}

void AreaView::updateRegionTabs()
{
    if (!m_area || m_area->size() == m_tabWidget->count()) {
        return;
    }
    const QSignalBlocker blocker(m_tabWidget);
    for (int i = m_tabWidget->count(); i < m_area->size(); ++i) {
        setRegionTab(m_area->at(i).objectCast<RegionObject>());
    }
    while (m_tabWidget->count() > m_area->size()) {
        // Deleting the page takes its tab away.
        delete m_tabWidget->widget(m_tabWidget->count() - 1);
    }
}

void AreaView::setRegionTab(const QSharedPointer<RegionObject>& region)
{
    if (!region) {
        return;
    }
    const int id = region->id();
    RegionView* view = (id >= 0 && id < m_tabWidget->count()) ? regionView(id) : nullptr;
    if (!view) {
        view = createRegionTab();
    }
    const int index = m_tabWidget->indexOf(view);
    view->setRegion(region);
    m_tabWidget->setTabText(index, region->label());
    auto* button =
        qobject_cast<QToolButton*>(m_tabWidget->tabBar()->tabButton(index, QTabBar::LeftSide));
    if (button) {
        button->setIcon(colorIcon(region->color()));
        button->setAutoRaise(true);
    }
    // Weak on both ends: the handler must neither keep the region alive nor outlive the button.
    disconnect(region.data(), &AbstractRegionObject::colorChanged, this, nullptr);
    QPointer<QToolButton> guardedButton(button);
    QPointer<RegionObject> guardedRegion(region.data());
    connect(region.data(), &AbstractRegionObject::colorChanged, this,
            [guardedButton, guardedRegion] {
                if (guardedButton && guardedRegion) {
                    guardedButton->setIcon(colorIcon(guardedRegion->color()));
                }
            });
}

RegionView* AreaView::createRegionTab()
{
    const QSignalBlocker blocker(m_tabWidget);
    auto* view = new RegionView(this);
    view->setSensor(m_sensor);
    view->setPlotter(m_plotter);
    view->setDetachedDependentActive(m_detachedDependentActive);
    view->setTeachingSettings(m_teachingSettings);
    // A page made after section support was turned off must not offer sections either.
    view->setSectionsActive(m_sectionModeSupport);
    if (m_dialogs) {
        view->setDialogs(m_dialogs);
    }
    connect(view, &RegionView::regionSelected, this, &AreaView::regionSelected);
    const int index = m_tabWidget->addTab(view, QString());

    auto* button = new QToolButton(view);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Drawn smaller than the pixmap, so that three region tabs fit the dock's width.
    button->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    m_tabWidget->tabBar()->setTabButton(index, QTabBar::LeftSide, button);
    QPointer<RegionView> guardedView(view);
    connect(button, &QToolButton::clicked, this, [this, index, guardedView, button] {
        if (guardedView) {
            showRegionMenu(index, guardedView, button);
        }
    });
    return view;
}

void AreaView::showRegionMenu(int index, RegionView* view, QWidget* button)
{
    m_regionActionMenu->setSelectedIndex(index);
    QAction* visibility = view->visibilityAction();
    const QList<QAction*> actions = m_regionActionMenu->actions();
    m_regionActionMenu->insertAction(actions.isEmpty() ? nullptr : actions.first(), visibility);
    m_regionActionMenu->exec(button->mapToGlobal(button->rect().bottomLeft()));
    if (m_regionActionMenu) {
        m_regionActionMenu->removeAction(visibility);
    }
}

void AreaView::updateTabLabels()
{
    const QSignalBlocker blocker(m_tabWidget);
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        const QSharedPointer<RegionObject> region = regionAt(i);
        if (region && m_tabWidget->tabText(i) != region->label()) {
            m_tabWidget->setTabText(i, region->label());
        }
    }
}

void AreaView::applyDrawToolRule(const RegionObject& region)
{
    if (m_plotter) {
        m_plotter->setDrawToolEnabled(region.center().isNull() && region.isPolygonType());
    }
}

void AreaView::updateDrawTool()
{
    const QSignalBlocker blocker(m_tabWidget);
    const QSharedPointer<RegionObject> region = regionAt(m_regionActionMenu->selectedIndex());
    if (region) {
        applyDrawToolRule(*region);
    }
}

void AreaView::currentRegionChanged(int index)
{
    m_regionActionMenu->setSelectedIndex(index);
    const bool editable = m_area && m_area->isEnabled();
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        regionView(i)->setEnabled(editable && i == index);
    }
    if (RegionView* view = regionView(index)) {
        view->visibilityAction()->setChecked(true);
        if (view->region()) {
            applyDrawToolRule(*view->region());
        }
    }
}

void AreaView::regionSelected(int index)
{
    const QSignalBlocker blocker(m_tabWidget);
    if (index < 0 || index >= m_tabWidget->count()) {
        index = 0;
    }
    m_tabWidget->setCurrentIndex(index);
    currentRegionChanged(index);
}

void AreaView::selectRegionOn(QPointF point)
{
    if (!m_area) {
        return;
    }
    for (int i = m_tabWidget->count() - 1; i >= 0; --i) {
        RegionView* view = regionView(i);
        if (view->region() && view->containsPoint(point)) {
            regionSelected(view->region()->id());
            return;
        }
    }
}

void AreaView::switchTabRegion()
{
    const int next = m_tabWidget->currentIndex() + 1;
    m_tabWidget->setCurrentIndex(next >= m_tabWidget->count() ? 0 : next);
}

void AreaView::backSwitchTabRegion()
{
    const int previous = m_tabWidget->currentIndex() - 1;
    m_tabWidget->setCurrentIndex(previous < 0 ? m_tabWidget->count() - 1 : previous);
}

void AreaView::onGlobalParamsChanged(bool state)
{
    ui->regionParameters->setVisible(state);
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        regionView(i)->setLocalParams(!state);
    }
}

void AreaView::onAreaParamChanged()
{
    ui->parameters->setVisible(ui->parameters->parameterCount() > 0);
}

void AreaView::setSectionModeSupport(bool support)
{
    if (support == m_sectionModeSupport) {
        return;
    }
    m_sectionModeSupport = support;
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        regionView(i)->setSectionsActive(support);
    }
    if (!support && m_area && m_area->parametersManager()) {
        m_area->parametersManager()->reset();
    }
}

void AreaView::setDetachedDependentActive(bool active)
{
    if (active == m_detachedDependentActive) {
        return;
    }
    m_detachedDependentActive = active;
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        regionView(i)->setDetachedDependentActive(active);
    }
}

void AreaView::setTeachingSettings(const QJsonObject& settings)
{
    if (settings == m_teachingSettings) {
        return;
    }
    m_teachingSettings = settings;
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        regionView(i)->setTeachingSettings(settings);
    }
}

void AreaView::setSensor(AreaSensor* sensor)
{
    m_sensor = sensor;
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        regionView(i)->setSensor(m_sensor);
    }
}

void AreaView::setPlotter(PlotAreaForm* plotter)
{
    if (plotter == m_plotter) {
        return;
    }
    if (m_plotter) {
        disconnect(m_plotter.data(), nullptr, this, nullptr);
        m_plotter->removeItem(m_backgroundGroup);
    }
    m_plotter = plotter;
    if (plotter) {
        plotter->addItem(m_backgroundGroup, PlotAreaForm::AreaItemType);
    }
}

void AreaView::setBackgroundArea(QSharedPointer<AreaObject> area)
{
    if (area == m_backgroundArea) {
        return;
    }
    if (m_backgroundArea) {
        disconnect(m_backgroundArea.data(), &AreaObject::areachanged, this,
                   &AreaView::updateBackgroundArea);
    }
    m_backgroundArea = area;
    if (area) {
        connect(area.data(), &AreaObject::areachanged, this, &AreaView::updateBackgroundArea,
                Qt::UniqueConnection);
        updateBackgroundArea();
    }
    m_backgroundGroup->setVisible(!area.isNull());
}

void AreaView::updateBackgroundArea()
{
    if (!m_backgroundArea) {
        return;
    }
    const QList<QGraphicsItem*> children = m_backgroundGroup->childItems();
    for (int i = 0; i < m_backgroundArea->size(); ++i) {
        const QSharedPointer<AbstractRegionObject>& region = m_backgroundArea->at(i);
        if (!region) {
            continue;
        }
        auto* item =
            i < children.size() ? qgraphicsitem_cast<QGraphicsPathItem*>(children.at(i)) : nullptr;
        if (!item) {
            item = new QGraphicsPathItem;
            m_backgroundGroup->addToGroup(item);
        }
        QColor color = region->color();
        color.setAlpha(kBackgroundAlpha);
        item->setPen(Qt::NoPen);
        item->setBrush(QBrush(color, Qt::SolidPattern));
        item->setGraphicsEffect(nullptr);
        item->setPath(region->path());
    }
}

QSize AreaView::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // A tab widget whose bar may scroll asks for a part of the bar only: beside a plot with room
    // to spare the regions' tabs then showed cut, with arrows to scroll them.
    if (m_tabWidget && m_tabWidget->count() > 0 && layout()) {
        const QMargins margins = layout()->contentsMargins();
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_tabWidget);
        hint.setWidth(std::max(hint.width(), m_tabWidget->tabBar()->sizeHint().width() +
                                                 margins.left() + margins.right() + 2 * frame));
    }
    return hint;
}

void AreaView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Regions Settings"));
        updateTabLabels();
    }
    QWidget::changeEvent(event);
}
