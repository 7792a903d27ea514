#include "editor/areateachingform.h"

#include <QBrush>
#include <QEvent>
#include <QHeaderView>
#include <QHideEvent>
#include <QPainterPath>
#include <QPen>
#include <QSignalBlocker>
#include <QtMath>

#include "editor/editorresources.h"
#include "editor/teachingpipeline.h"
#include "editor/teachingpointsmodel.h"
#include "framework/tableroom.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "ui_areateachingform.h"

namespace {

// A new scan is taken only when 1.5 times the last one's processing has passed since it
// began: the interface keeps a third of its time however slow teaching gets.
constexpr double kThrottleFactor = 1.5;
constexpr double kSimplifyDegrees = 20.0;
constexpr double kDefaultResolutionDegrees = 0.25;

}  // namespace

AreaTeachingForm::AreaTeachingForm(QWidget* parent)
    : QWidget(parent)
    , m_angularResolution(qDegreesToRadians(kDefaultResolutionDegrees))
    , m_throttle(kThrottleFactor)
{
    initEditorResources();
    ui = std::make_unique<Ui::AreaTeachingForm>();
    ui->setupUi(this);
    m_pointsModel = new TeachingPointsModel(this);
    ui->pointsTable->setModel(m_pointsModel);
    ui->pointsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The taught points' table takes the width its columns need and what the page has beside
    // its buttons, not the width a table asks for by default: with it the teaching page was the
    // widest of the region's pages, and held the edition dock wider than any other page needs,
    // the width taken from the plot beside it.
    QTableView* points = ui->pointsTable;
    QSizePolicy policy = points->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    points->setSizePolicy(policy);
    // The columns stretch to equal shares: each takes the room of the widest of them. The last
    // one is not stretched on its own besides: that keeps it at least as wide as it was first,
    // past the table's edge in a narrow dock.
    const auto keepColumns = [points] {
        const QHeaderView* header = points->horizontalHeader();
        // Public in the view, where the table keeps it to itself.
        const QAbstractItemView* view = points;
        int widest = 0;
        int needed = 0;
        for (int column = 0; column < header->count(); ++column) {
            const int width =
                qMax(header->sectionSizeHint(column), view->sizeHintForColumn(column));
            widest = qMax(widest, width);
            needed += width;
        }
        points->setMinimumWidth(tableWidthForColumns(points) - needed + header->count() * widest);
    };
    connect(points->horizontalHeader(), &QHeaderView::geometriesChanged, points, keepColumns);
    connect(points->horizontalHeader(), &QHeaderView::sectionCountChanged, points, keepColumns);
    // The corners come and move as the region is drawn, and a longer value needs a wider column.
    connect(m_pointsModel, &QAbstractItemModel::dataChanged, points, keepColumns);
    connect(m_pointsModel, &QAbstractItemModel::modelReset, points, keepColumns);
    connect(m_pointsModel, &QAbstractItemModel::rowsInserted, points, keepColumns);
    connect(m_pointsModel, &QAbstractItemModel::rowsRemoved, points, keepColumns);
    keepColumns();

    m_stopRetry.setParent(this);
    m_stopRetry.setObjectName(QStringLiteral("stopRetry"));
    m_stopRetry.setSingleShot(true);
    connect(&m_stopRetry, &QTimer::timeout, this, &AreaTeachingForm::stop);
    connect(ui->selectionButton, &QToolButton::toggled, this, &AreaTeachingForm::selectAreaSelect);
    connect(ui->teachingButton, &QToolButton::pressed, this, &AreaTeachingForm::start);
    connect(ui->teachingButton, &QToolButton::released, this, &AreaTeachingForm::stop);
    // A drag that starts on one of the teaching region's handles moves the handle; any other
    // drag on the plot draws the region anew.
    m_selectionTool.setItemsFirst(true);
    connect(&m_selectionTool, &DrawingObjectSquare::onSquareDrawn, this,
            &AreaTeachingForm::selectionDrawn);
    connect(ui->selectionType, &QToolButton::toggled, this, [this](bool checked) {
        if (m_regionItem) {
            m_regionItem->setItemShape(checked ? QGraphicsResizableItem::POLYGON_SHAPE
                                               : QGraphicsResizableItem::RECTANGLE_SHAPE);
        }
    });
}

AreaTeachingForm::~AreaTeachingForm()
{
    if (m_plotter) {
        m_plotter->removeDrawingObject(&m_selectionTool);
    }
}

TeachingPointsModel* AreaTeachingForm::pointsModel() const
{
    return m_pointsModel;
}

void AreaTeachingForm::setSettings(const QJsonObject& settings)
{
    m_settings = settings;
    if (settings.contains(QLatin1String("teaching_method"))) {
        ui->teachingMethod->setSettings(
            settings.value(QLatin1String("teaching_method")).toObject());
    }
    if (settings.contains(QLatin1String("merging_method"))) {
        ui->merginMethod->setSettings(settings.value(QLatin1String("merging_method")).toObject());
    }
}

void AreaTeachingForm::setThrottleClock(const AdaptiveThrottle::Clock& clock)
{
    m_throttle = AdaptiveThrottle(kThrottleFactor, clock);
}

void AreaTeachingForm::setAngularResolution(double angularResolution)
{
    m_angularResolution = qDegreesToRadians(angularResolution);
}

void AreaTeachingForm::setMaxRange(qlonglong range)
{
    if (range == m_maxRange) {
        return;
    }
    m_maxRange = range;
    ui->merginMethod->setMaximumRange(double(range));
    ui->teachingMethod->setMaximumRange(double(range));
    if (m_regionItem) {
        m_regionItem->setRect(QRectF(-range, -range, 2.0 * range, 2.0 * range));
    }
}

void AreaTeachingForm::setMinRange(qlonglong range)
{
    ui->merginMethod->setMinimumRange(double(range));
}

void AreaTeachingForm::setRegion(QGraphicsResizableItem* item)
{
    m_regionItem = item;
    m_pointsModel->setResizableItem(item);
    if (!item) {
        return;
    }
    QColor color(Qt::blue);
    color.setAlphaF(0.15);
    item->setColor(color);
    item->hide();
    item->setHandlesVisible(false);
    item->setItemShape(ui->selectionType->isChecked() ? QGraphicsResizableItem::POLYGON_SHAPE
                                                      : QGraphicsResizableItem::RECTANGLE_SHAPE);
}

void AreaTeachingForm::setPath(QGraphicsSelectablePathItem* item)
{
    m_previewItem = item;
    if (!item) {
        return;
    }
    QColor color(Qt::magenta);
    color.setAlphaF(0.5);
    item->setPen(Qt::NoPen);
    item->setBrush(QBrush(color, Qt::SolidPattern));
    item->hide();
}

void AreaTeachingForm::setMeasurement(MeasurementResponse response, QPointF center)
{
    m_throttle.run([this, &response, &center] { process(response, center); });
}

void AreaTeachingForm::process(const MeasurementResponse& response, const QPointF& center)
{
    if (!m_teaching || !m_regionItem || !m_previewItem) {
        return;
    }
    const QPolygonF region = m_regionItem->polygon();
    // Unturned, unmirrored and unshortened: the run works in the sensor's own frame.
    const QVector<QPointF> scan = response.rangePoints(0, QPointF(0, 0), -1, 0);
    const TeachingMethodWidget* method = ui->teachingMethod;
    const QVector<QPointF> taught = teachScan(
        scan, region, center,
        [method](const TeachingSamples& samples, double step) {
            return method->apply(samples, step);
        },
        m_angularResolution);
    m_accumulated = ui->merginMethod->merge(m_accumulated, taught);

    QPolygonF outline;
    outline.reserve(m_accumulated.size() + 2);
    outline.append(center);
    for (const QPointF& point : simplified(m_accumulated)) {
        outline.append(point);
    }
    outline.append(center);
    QPainterPath path;
    path.addPolygon(outline);
    m_previewItem->setPath(path);
}

QVector<QPointF> AreaTeachingForm::simplified(const QVector<QPointF>& points) const
{
    return ui->simplify->isChecked() ? simplifyPath(points, kSimplifyDegrees) : points;
}

void AreaTeachingForm::start()
{
    if (m_teaching || !m_regionItem) {
        return;
    }
    m_teaching = true;
    ui->selectionButton->setChecked(false);
    m_regionItem->setHandlesVisible(false);
    m_regionItem->show();
    m_accumulated.clear();
    if (m_previewItem) {
        m_previewItem->setPath(QPainterPath());
        m_previewItem->show();
    }
    emit started();
}

void AreaTeachingForm::stop()
{
    ui->teachingButton->setEnabled(false);
    if (m_teaching && m_regionItem && m_previewItem) {
        if (m_accumulated.isEmpty()) {
            // Released before any scan came through: the run waits for one.
            m_stopRetry.start(m_stopRetryInterval);
        } else {
            const QVector<QPointF> taught = simplified(m_accumulated);
            const bool enough = m_accumulated.size() > 2;
            endRun();
            if (enough) {
                emit dataReady(taught);
            }
        }
    }
    ui->teachingButton->setEnabled(true);
}

void AreaTeachingForm::abort()
{
    if (m_teaching) {
        endRun();
    }
}

void AreaTeachingForm::endRun()
{
    m_stopRetry.stop();
    m_teaching = false;
    m_accumulated.clear();
    emit stoped();
    ui->selectionButton->setChecked(false);
    if (m_regionItem) {
        m_regionItem->hide();
    }
    if (m_previewItem) {
        m_previewItem->hide();
    }
}

void AreaTeachingForm::selectAreaSelect(bool state)
{
    if (!m_regionItem) {
        return;
    }
    m_regionItem->setVisible(state);
    m_regionItem->setHandlesVisible(state);
    m_selectionTool.setEnabled(state);
    if (!state) {
        m_selectionTool.cancel();
    }
    emit regionSet(state);
}

void AreaTeachingForm::setPlotter(PlotAreaForm* protter)
{
    if (protter == m_plotter) {
        return;
    }
    if (m_plotter) {
        disconnect(m_plotter.data(), nullptr, this, nullptr);
        m_plotter->removeDrawingObject(&m_selectionTool);
    }
    m_plotter = protter;
    if (!protter) {
        return;
    }
    protter->addDrawingObject(&m_selectionTool);
    connect(protter, &PlotAreaForm::sensorRotationChanged, this, &AreaTeachingForm::setRotation,
            Qt::UniqueConnection);
    connect(protter, &PlotAreaForm::sensorFlipped, this, &AreaTeachingForm::setFlipped,
            Qt::UniqueConnection);
    setRotation(protter->sensorRotation());
    setFlipped(protter->isSensorFlipped());
}

void AreaTeachingForm::selectionDrawn(const QVector<QPointF>& sceneCorners)
{
    if (!m_regionItem || sceneCorners.size() < 4) {
        return;
    }
    // In the region's own frame, held within the room its handles may be dragged in.
    const QRectF room = m_regionItem->rect();
    QPolygonF corners;
    for (int i = 0; i < 4; ++i) {
        const QPointF corner = m_regionItem->mapFromScene(sceneCorners.at(i));
        corners.append(QPointF(qBound(room.left(), corner.x(), room.right()),
                               qBound(room.top(), corner.y(), room.bottom())));
    }
    if (m_regionItem->itemShape() == QGraphicsResizableItem::POLYGON_SHAPE) {
        m_regionItem->setOutline(corners);
        return;
    }
    // A plot turned by other than a right angle shows the rectangle slanted: the region takes
    // the sensor-frame box around what was dragged.
    const QRectF box = corners.boundingRect();
    m_regionItem->setOutline(QPolygonF(
        QVector<QPointF>{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}));
}

void AreaTeachingForm::setFlipped(bool flipped)
{
    if (flipped != m_flipped) {
        m_flipped = flipped;
        m_pointsModel->setIsFlipped(flipped);
    }
}

void AreaTeachingForm::setRotation(double rotation)
{
    if (rotation != m_rotation) {
        m_rotation = rotation;
        m_pointsModel->setRotation(rotation);
    }
}

void AreaTeachingForm::reset()
{
    {
        const QSignalBlocker blocker(ui->teachingButton);
        if (m_regionItem) {
            m_regionItem->hide();
        }
        if (m_previewItem) {
            m_previewItem->hide();
        }
        ui->teachingButton->setChecked(false);
    }
    ui->selectionButton->setChecked(false);
}

void AreaTeachingForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
    }
    QWidget::changeEvent(event);
}

void AreaTeachingForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        stop();
    }
    QWidget::hideEvent(event);
}
