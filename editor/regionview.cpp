#include "editor/regionview.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineF>
#include <QTabWidget>

#include "editor/areateachingform.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "editor/plotcontroler.h"
#include "editor/regioncentercontrol.h"
#include "editor/regionpathview.h"
#include "editor/regionpointcontrol.h"
#include "editor/regionsectioncontrol.h"
#include "editor/regionsectionsview.h"
#include "editor/sectionstablemodel.h"
#include "plot/plotareaform.h"
#include "plot/qgraphicsresizableitem.h"
#include "plot/qgraphicsselectablepathitem.h"
#include "ui_regionview.h"

namespace {
// Beyond this many points the sensor keeps a polygon only as a range profile: its shape cannot
// be read back as drawn.
constexpr int kPolygonPointLimit = 30;
constexpr int kSectionedBit = 0x20;

bool hasSectionedBit(const RegionObject& region)
{
    return region.regionType() && (int(region.typeValue()) & kSectionedBit) != 0;
}

bool countsAsSectioned(const RegionObject& region)
{
    return region.regionType() && region.regionType()->isSectioned();
}

// Only the page in sight counts towards the tabs' size: the teaching form, far taller than the
// coordinate table, otherwise stretched the table beyond the page's view even while hidden, and
// the rows to look at went out of sight.
void sizeToCurrentPage(QTabWidget* tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        const QSizePolicy::Policy vertical =
            i == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        QWidget* page = tabs->widget(i);
        QSizePolicy policy = page->sizePolicy();
        if (policy.verticalPolicy() != vertical) {
            policy.setVerticalPolicy(vertical);
            page->setSizePolicy(policy);
        }
    }
}
}  // namespace

RegionView::RegionView(QWidget* parent)
    : QWidget(parent)
{
    m_regionPathView = new RegionPathView;
    m_teachingRegionItem = new QGraphicsResizableItem;
    m_teachingPathItem = new QGraphicsSelectablePathItem;
    m_sectionsView = new RegionSectionsView;
    m_centerControl = new RegionCenterControl;
    m_sectionControl = new RegionSectionControl;
    m_pointControl = new RegionPointControl;
    ui = std::make_unique<Ui::RegionView>();
    ui->setupUi(this);
    // The page is taller than its place in all but the tallest windows. Shown only as needed,
    // its bar took its width from the page's own, which its size did not count: the region kinds'
    // buttons were cut where their texts are the widest of the page.
    ui->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_visibilityAction = new QAction(tr("Visibility"), this);
    m_visibilityAction->setCheckable(true);
    m_visibilityAction->setChecked(true);
    connect(m_visibilityAction, &QAction::toggled, this, &RegionView::regionChanged);

    setPlotController(new PlotControler(this));

    m_teachingForm = ui->teachingWidget;
    ui->parameters->hide();

    m_teachingForm->setPath(m_teachingPathItem);
    m_teachingForm->setRegion(m_teachingRegionItem);
    connect(m_teachingForm, &AreaTeachingForm::regionSet, this, &RegionView::selectAreaSelect);
    connect(m_teachingForm, &AreaTeachingForm::started, this, &RegionView::startTeaching);
    connect(m_teachingForm, &AreaTeachingForm::stoped, this, &RegionView::stopTeaching);
    connect(m_teachingForm, &AreaTeachingForm::dataReady, this, &RegionView::teachingDataReady);

    connect(m_regionPathView, &RegionPathView::clicked, this, &RegionView::selectRegion);
    connect(m_pointControl, &RegionHandleControl::selectionChanged, this,
            &RegionView::controlSelectionChanged);
    connect(m_sectionControl, &RegionHandleControl::selectionChanged, this,
            &RegionView::sectionSelectionChanged);

    ui->xyTable->setModel(new ControlsTableModel(ui->xyTable));
    ui->xyTable->setCoordinateType(ControlsTableModel::CartesianCoordinate);
    ui->rthTable->setModel(new ControlsTableModel(ui->rthTable));
    ui->rthTable->setCoordinateType(ControlsTableModel::PolarCoordinate);
    ui->xyTable_sections->setModel(new SectionsTableModel(ui->xyTable_sections));
    ui->xyTable_sections->setCoordinateType(ControlsTableModel::CartesianCoordinate);
    ui->rthTable_sections->setModel(new SectionsTableModel(ui->rthTable_sections));
    ui->rthTable_sections->setCoordinateType(ControlsTableModel::PolarCoordinate);
    for (ControlsTable* table : {ui->xyTable, ui->rthTable}) {
        connect(table, &ControlsTable::cellActivated, this, &RegionView::pointsTableSelected);
        // A polygon holds at most one point per direction the sensor measures, as a taught
        // outline does.
        table->setPointLimitSource([this] {
            if (!m_sensor) {
                return ControlsTableModel::kDefaultPointLimit;
            }
            const Converter scan = m_sensor->getConverter();
            return int(qBound<qint64>(1, qint64(scan.lastStep) - scan.firstStep + 1,
                                      ControlsTableModel::kDefaultPointLimit));
        });
    }
    for (ControlsTable* table : {ui->xyTable_sections, ui->rthTable_sections}) {
        connect(table, &ControlsTable::cellActivated, this, &RegionView::sectionsTableSelected);
    }

    connect(ui->extraTab, &QTabWidget::currentChanged, this, &RegionView::extraTabChanged);
    sizeToCurrentPage(ui->extraTab);
}

QSize RegionView::sizeHint() const
{
    // Asked for its content's height, the page had the regions' part of the edition dock ask
    // for it too, and that part scrolled beside the page's own bar where the parameters above
    // the page are taller (Japanese): two bars side by side, both moving the same controls.
    QSize hint = QWidget::sizeHint();
    hint.setHeight(minimumSizeHint().height());
    return hint;
}

RegionView::~RegionView()
{
    // The plot does not own the items: they leave its scene before they are deleted.
    QVector<QGraphicsItem*> items{m_regionPathView.data(),   m_sectionsView.data(),
                                  m_teachingPathItem.data(), m_teachingRegionItem,
                                  m_centerControl.data(),    m_sectionControl.data(),
                                  m_pointControl.data()};
    if (m_plotter) {
        for (QGraphicsItem* item : qAsConst(items)) {
            if (item) {
                m_plotter->removeItem(item);
            }
        }
    }
    if (m_teachingForm) {
        // The form must not reach the items while it goes.
        disconnect(m_teachingForm, nullptr, this, nullptr);
        m_teachingForm->setRegion(nullptr);
        m_teachingForm->setPath(nullptr);
    }
    qDeleteAll(items);
    ui.reset();
}

QTabWidget* RegionView::extraTab() const
{
    return ui->extraTab;
}

RegionTypeSelector* RegionView::typeSelector() const
{
    return ui->regionTypeWidget;
}

QVector<ControlsTable*> RegionView::tables() const
{
    return {ui->xyTable, ui->rthTable, ui->xyTable_sections, ui->rthTable_sections};
}

void RegionView::setDialogs(UserDialogs* dialogs)
{
    m_dialogs = dialogs;
    for (ControlsTable* table : tables()) {
        table->setDialogs(dialogs);
    }
}

void RegionView::setRegion(QSharedPointer<RegionObject> region)
{
    if (region == m_region) {
        return;
    }
    // A run still waiting for its scans would write its outline into the next region.
    if (m_teachingForm) {
        m_teachingForm->abort();
    }
    if (m_region) {
        disconnect(m_region.data(), nullptr, this, nullptr);
    }
    m_region = region;
    if (region) {
        connect(region.data(), &AbstractRegionObject::regionChanged, this,
                &RegionView::regionChanged);
        connect(region.data(), &RegionObject::pointAdded, this, [this] {
            if (!m_writingTaughtOutline) {
                checkPolygonLimit(0);
            }
        });
        ui->parameters->setModel(region->parametersManager());
    }
    ui->parameters->setVisible(m_localParams && region && region->parametersManager());

    RegionObject* raw = region.data();
    ui->regionTypeWidget->setRegion(raw);
    for (ControlsTable* table : tables()) {
        table->setRegion(raw);
    }
    m_regionPathView->setRegion(raw);
    m_sectionsView->setRegion(raw);
    m_centerControl->setRegion(raw);
    m_sectionControl->setRegion(raw);
    m_pointControl->setRegion(raw);

    {
        // One refresh for both the check and the new region.
        const QSignalBlocker blocker(m_visibilityAction);
        m_visibilityAction->setChecked(true);
    }
    regionChanged();
}

void RegionView::regionChanged()
{
    if (m_region && m_region->vertexCount() > kPolygonPointLimit && !m_region->center().isNull()) {
        // The sensor keeps a polygon of this many points around itself only.
        m_region->setCenter(QPoint(0, 0), true);
    }
    if (m_plotController) {
        m_plotController->setActive(isEnabled());
    }
    updateRegionPath();
    updateSectionsView();
    updateControls();
    updateSection();
    updateCenterControl();
    updateTeaching();
    updateSectionState();
}

void RegionView::updateRegionPath()
{
    if (!m_regionPathView) {
        return;
    }
    m_regionPathView->setVisible(m_region && m_visibilityAction->isChecked());
    m_regionPathView->setActive(isEnabled());
}

void RegionView::updateSectionsView()
{
    if (m_sectionsView) {
        m_sectionsView->setVisible(m_region && countsAsSectioned(*m_region) &&
                                   m_visibilityAction->isChecked());
    }
}

void RegionView::updateControls()
{
    if (m_pointControl) {
        m_pointControl->setVisible(isEnabled() && m_visibilityAction->isChecked());
    }
}

void RegionView::updateSection()
{
    if (m_sectionControl) {
        m_sectionControl->setVisible(isEnabled() && m_region && hasSectionedBit(*m_region) &&
                                     m_visibilityAction->isChecked());
    }
}

void RegionView::updateCenterControl()
{
    if (m_centerControl) {
        m_centerControl->setVisible(isEnabled() && m_visibilityAction->isChecked());
    }
}

void RegionView::updateSectionState()
{
    if (!m_region || !m_region->regionType()) {
        return;
    }
    const int index = ui->extraTab->indexOf(ui->sectionsTab);
    if (index < 0) {
        return;
    }
    // The first region of an area holds the section boundaries of them all.
    const bool allowed = hasSectionedBit(*m_region) && m_region->id() == 0;
    if (ui->extraTab->currentIndex() == index && !allowed) {
        ui->extraTab->setCurrentIndex(CoordinateTab);
    }
    ui->extraTab->setTabEnabled(index, allowed);
    ui->regionTypeWidget->setSectionsMode(m_region->isMultiSectionType());
}

void RegionView::setSectionsActive(bool state)
{
    const int index = ui->extraTab->indexOf(ui->sectionsTab);
    if (state && index < 0) {
        ui->extraTab->insertTab(SectionsTab, ui->sectionsTab, tr("Sections"));
        updateSectionState();
    } else if (!state && index >= 0) {
        ui->extraTab->removeTab(index);
    }
    sizeToCurrentPage(ui->extraTab);
}

void RegionView::setLocalParams(bool settingsPerRegion)
{
    m_localParams = settingsPerRegion;
    ui->parameters->setVisible(settingsPerRegion && m_region && m_region->parametersManager());
}

void RegionView::setDetachedDependentActive(bool state)
{
    ui->regionTypeWidget->setDetachedDependentActive(state);
}

void RegionView::setTeachingSettings(const QJsonObject& settings)
{
    if (m_teachingForm) {
        m_teachingForm->setSettings(settings);
    }
}

void RegionView::setPlotter(PlotAreaForm* plotter)
{
    if (plotter == m_plotter) {
        return;
    }
    if (m_plotter) {
        disconnect(m_plotter.data(), nullptr, this, nullptr);
    }
    m_plotter = plotter;
    if (plotter) {
        plotter->addItem(m_regionPathView, PlotAreaForm::AreaItemType);
        plotter->addItem(m_sectionsView, PlotAreaForm::AreaItemType);
        plotter->addItem(m_teachingRegionItem, PlotAreaForm::EditionItemType);
        plotter->addItem(m_teachingPathItem, PlotAreaForm::EditionItemType);
        plotter->addItem(m_centerControl, PlotAreaForm::EditionItemType);
        plotter->addItem(m_sectionControl, PlotAreaForm::EditionItemType);
        plotter->addItem(m_pointControl, PlotAreaForm::EditionItemType);
        // The plot's own line and rectangle stay above the handles.
        plotter->reattachDrawingObjects();

        setRotation(plotter->sensorRotation());
        m_flipped = plotter->isSensorFlipped();
        for (ControlsTable* table : tables()) {
            table->setFlipped(m_flipped);
        }
        if (m_teachingForm) {
            m_teachingForm->setPlotter(plotter);
        }
        connect(plotter, &PlotAreaForm::sensorRotationChanged, this, &RegionView::setRotation,
                Qt::UniqueConnection);
        connect(plotter, &PlotAreaForm::sensorFlipped, this, &RegionView::setFlipped,
                Qt::UniqueConnection);
        connect(plotter, &PlotAreaForm::addLineReady, this, &RegionView::lineDrawn);
        connect(plotter, &PlotAreaForm::removeLineReady, this, &RegionView::lineRemoved);
        connect(plotter, &PlotAreaForm::addSquareReady, this, &RegionView::squareDrawn);
        connect(plotter, &PlotAreaForm::removeSquareReady, this, &RegionView::squareRemoved);
    }
    if (m_plotController) {
        m_plotController->setPlotter(plotter);
    }
}

void RegionView::setPlotController(PlotControler* controller)
{
    if (controller == m_plotController) {
        return;
    }
    if (m_plotController) {
        disconnect(m_plotController.data(), nullptr, this, nullptr);
        if (m_plotController->parent() == this) {
            m_plotController->deleteLater();
        }
    }
    m_plotController = controller;
    if (!controller) {
        return;
    }
    controller->setPlotter(m_plotter);
    connect(controller, &PlotControler::dragged, this,
            [this](QPointF start, QPointF end, Qt::MouseButton button, Qt::KeyboardModifiers) {
                if (button == Qt::RightButton) {
                    removeSelectedControls(start, end);
                }
            });
}

void RegionView::removeSelectedControls(QPointF p1, QPointF p2)
{
    if (!isEnabled()) {
        return;
    }
    const QRectF rectangle(p1, QSizeF(p2.x() - p1.x(), p2.y() - p1.y()));
    if (m_sectionControl) {
        m_sectionControl->removeControls(rectangle);
    }
    if (m_pointControl) {
        m_pointControl->removeControls(rectangle);
    }
}

void RegionView::setRotation(double value)
{
    m_rotation = value;
    for (ControlsTable* table : tables()) {
        table->setRotation(value);
    }
    if (m_sectionControl) {
        m_sectionControl->setRotation(value);
    }
    if (m_pointControl) {
        m_pointControl->setRotation(value);
    }
}

void RegionView::setFlipped(bool state)
{
    m_flipped = state;
    for (ControlsTable* table : tables()) {
        table->setFlipped(state);
    }
}

QPointF RegionView::getRotatedPoint(QPointF point, QPointF center, double rotation) const
{
    QLineF line(center, point);
    line.setAngle(line.angle() - rotation);
    return line.p2();
}

QPointF RegionView::rotateAndFlip(QPointF point) const
{
    if (m_flipped) {
        point.setY(-point.y());
    }
    return getRotatedPoint(point, QPointF(0, 0), m_flipped ? m_rotation : -m_rotation);
}

void RegionView::drawingEdit(const std::function<void(RegionObject&)>& edit)
{
    if (!m_region || !isEnabled() || !m_region->isPolygonType()) {
        return;
    }
    const int previous = m_region->vertexCount();
    edit(*m_region);
    checkPolygonLimit(previous);
}

void RegionView::lineDrawn(QPointF p1, QPointF p2)
{
    drawingEdit(
        [&](RegionObject& region) { region.addLine(rotateAndFlip(p1), rotateAndFlip(p2)); });
}

void RegionView::lineRemoved(QPointF p1, QPointF p2)
{
    drawingEdit(
        [&](RegionObject& region) { region.removeLine(rotateAndFlip(p1), rotateAndFlip(p2)); });
}

void RegionView::squareDrawn(QVector<QPointF> points)
{
    drawingEdit([&](RegionObject& region) {
        QPolygonF polygon;
        for (const QPointF& point : qAsConst(points)) {
            polygon.append(rotateAndFlip(point));
        }
        region.addSquare(polygon);
    });
}

void RegionView::squareRemoved(QVector<QPointF> points)
{
    drawingEdit([&](RegionObject& region) {
        QPolygonF polygon;
        for (const QPointF& point : qAsConst(points)) {
            polygon.append(rotateAndFlip(point));
        }
        region.removeSquare(polygon);
    });
}

void RegionView::checkPolygonLimit(int previous)
{
    if (!m_region) {
        return;
    }
    const int count = m_region->vertexCount();
    bool reached = false;
    if (previous == 0) {
        reached = count == kPolygonPointLimit + 1;
    } else if (previous <= kPolygonPointLimit) {
        reached = count > kPolygonPointLimit;
    }
    if (!reached) {
        return;
    }
    dialogs()->warn(this, QCoreApplication::applicationName(),
                    tr("The polygon type reached its maximum points count of \"%1\". Over this "
                       "count, the polygon shape won't be recovered once read from sensor.")
                        .arg(kPolygonPointLimit));
    if (m_plotter) {
        m_plotter->cancelDrawing();
    }
}

void RegionView::controlSelectionChanged(int id)
{
    ui->extraTab->setCurrentIndex(CoordinateTab);
    ui->xyTable->selectRow(id);
    ui->rthTable->selectRow(id);
    if (m_sectionControl) {
        m_sectionControl->deselectAllControls();
    }
}

void RegionView::sectionSelectionChanged(int id)
{
    ui->extraTab->setCurrentIndex(SectionsTab);
    ui->xyTable_sections->selectRow(id);
    ui->rthTable_sections->selectRow(id);
    if (m_pointControl) {
        m_pointControl->deselectAllControls();
    }
}

void RegionView::pointsTableSelected(int row, int)
{
    ui->xyTable->selectRow(row);
    ui->rthTable->selectRow(row);
    if (m_pointControl) {
        m_pointControl->deselectAllControls();
        m_pointControl->selectControl(row);
    }
}

void RegionView::sectionsTableSelected(int row, int)
{
    ui->xyTable_sections->selectRow(row);
    ui->rthTable_sections->selectRow(row);
    if (m_sectionControl) {
        m_sectionControl->deselectAllControls();
        m_sectionControl->selectControl(row);
    }
}

void RegionView::selectRegion()
{
    if (m_region) {
        emit regionSelected(m_region->id());
    }
}

bool RegionView::containsPoint(QPointF point) const
{
    return m_region && m_region->path().contains(point);
}

void RegionView::extraTabChanged(int index)
{
    sizeToCurrentPage(ui->extraTab);
    if (index == CoordinateTab && m_teachingForm) {
        m_teachingForm->reset();
    }
}

void RegionView::retranslate()
{
    ui->retranslateUi(this);
    m_visibilityAction->setText(tr("Visibility"));
}

void RegionView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    } else if (event->type() == QEvent::EnabledChange) {
        regionChanged();
    }
    QWidget::changeEvent(event);
}
