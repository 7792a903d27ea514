#include "plot/plotareaform.h"

#include <QButtonGroup>
#include <QGraphicsItem>
#include <QSignalBlocker>

#include "plot/plotframe.h"
#include "plot/plotgeometry.h"
#include "plot/plotresources.h"
#include "ui_plotareaform.h"

namespace {

constexpr int kMaximizeButtonSize = 20;
constexpr int kMaximizeIconSize = 16;

}  // namespace

PlotAreaForm::PlotAreaForm(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(new Ui::PlotAreaForm)
{
    initPlotResources();
    m_maximizeButton = new QToolButton(this);
    m_form->setupUi(this);
    m_plotFrame = m_form->plotWidget;
    m_form->zoomSlider->setMaximum(8000);

    setUpControlsRow();
    setUpMaximizeButton();
    connectPlotFrame();
    connectControls();
    setUpDrawingTools();
    connectDrawingTools();
}

PlotAreaForm::~PlotAreaForm()
{
    // The scene deletes what it still holds when it goes; registered items are their owners'.
    for (auto watch = m_itemWatches.cbegin(); watch != m_itemWatches.cend(); ++watch) {
        disconnect(watch.value());
    }
    if (m_plotFrame && m_plotFrame->scene()) {
        Scene* scene = m_plotFrame->scene();
        const QList<QGraphicsItem*> held = scene->items();
        for (const LayerItem& entry : qAsConst(m_layerItems)) {
            if (held.contains(entry.first) && entry.first->scene() == scene) {
                scene->removeItem(entry.first);
            }
        }
    }
    delete m_form;
}

QString PlotAreaForm::title() const
{
    return tr("Plot");
}

void PlotAreaForm::setUpMaximizeButton()
{
    m_maximizeButton->setCheckable(true);
    m_maximizeButton->setAutoRaise(true);
    m_maximizeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_maximizeButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"
                       "QToolButton:hover { border: none; background: transparent; }"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/PlotWidget/collapse.png"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/PlotWidget/fit.png"), QSize(), QIcon::Normal, QIcon::On);
    m_maximizeButton->setIcon(icon);
    // It sits in the square between the rulers.
    m_maximizeButton->setFixedSize(kMaximizeButtonSize, kMaximizeButtonSize);
    m_maximizeButton->setIconSize(QSize(kMaximizeIconSize, kMaximizeIconSize));
    connect(m_maximizeButton, &QToolButton::toggled, m_form->controlsWidget, &QWidget::setHidden);
    connect(m_maximizeButton, &QToolButton::toggled, this,
            qOverload<bool>(&PlotAreaForm::plotMaximized));
    if (m_plotFrame) {
        m_plotFrame->setCornerWidget(m_maximizeButton);
    }
}

void PlotAreaForm::connectPlotFrame()
{
    if (!m_plotFrame) {
        return;
    }
    connect(m_plotFrame, &PlotFrame::sceneMousePressed, this, &PlotAreaForm::sceneMousePressed);
    connect(m_plotFrame, &PlotFrame::sceneMouseReleased, this, &PlotAreaForm::sceneMouseReleased);
    connect(m_plotFrame, &PlotFrame::sceneMouseMoved, this, &PlotAreaForm::sceneMouseMoved);
    connect(m_plotFrame, &PlotFrame::graphicsMouseReleased, this,
            [this](QPointF, QPointF, Qt::MouseButton button) {
                // A right-button release ends whatever tool was drawing.
                if (button == Qt::RightButton) {
                    m_form->handButton->setChecked(true);
                }
            });
    connect(m_plotFrame, &PlotFrame::zoomChanged, this, &PlotAreaForm::plotZoomUpdated);
    connect(m_plotFrame, qOverload<const QString&, bool>(&PlotFrame::performance), this,
            qOverload<const QString&, bool>(&PlotAreaForm::performance));
    connect(m_plotFrame, qOverload<const QString&, qlonglong>(&PlotFrame::performance), this,
            qOverload<const QString&, qlonglong>(&PlotAreaForm::performance));
    connect(m_plotFrame, qOverload<const QString&>(&PlotFrame::performance), this,
            qOverload<const QString&>(&PlotAreaForm::performance));
}

void PlotAreaForm::connectControls()
{
    connect(m_form->sensorRotationDial, &QDial::valueChanged, this,
            [this](int value) { setSensorRotation(value); });
    connect(m_form->sensorRotationSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &PlotAreaForm::setSensorRotation);
    connect(m_form->flipButton, &QToolButton::toggled, this, &PlotAreaForm::setSensorFlipped);

    updatePauseToolTip();
    connect(m_form->pauseButton, &QToolButton::toggled, this, [this](bool checked) {
        updatePauseToolTip();
        emit plotActive(!checked);
    });

    connect(m_form->zoomInButton, &QToolButton::clicked, this, &PlotAreaForm::zoomIn);
    connect(m_form->zoomOutButton, &QToolButton::clicked, this, &PlotAreaForm::zoomOut);
    connect(m_form->zoomFitButton, &QToolButton::clicked, this, &PlotAreaForm::zoomFit);
    connect(m_form->zoomSlider, &QSlider::valueChanged, this, &PlotAreaForm::zoomValueChanged);
    connect(m_form->screenshotButton, &QToolButton::clicked, this,
            &PlotAreaForm::screenshotButtonClicked);
    m_form->zoomSlider->hide();

    connect(m_form->orientationButton, &QToolButton::clicked, this,
            &PlotAreaForm::showOrientationPopup);
    connect(&m_orientationPopup, &OrientationControlWidget::sensorRotationChanged, this,
            &PlotAreaForm::setSensorRotation);
    connect(&m_orientationPopup, &OrientationControlWidget::sensorFlipped, this,
            &PlotAreaForm::setSensorFlipped);
}

void PlotAreaForm::changeEvent(QEvent* event)
{
    SkarnelPlugin::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_form) {
        m_form->retranslateUi(this);
        updatePauseToolTip();
    }
}

void PlotAreaForm::updatePauseToolTip()
{
    m_form->pauseButton->setToolTip(m_form->pauseButton->isChecked() ? tr("Start update")
                                                                     : tr("Pause"));
}

bool PlotAreaForm::isSensorFlipped() const
{
    return m_itemTransform == QTransform::fromScale(1.0, -1.0);
}

double PlotAreaForm::sensorRotation() const
{
    return m_plotFrame ? m_plotFrame->sensorRotation() : 0.0;
}

int PlotAreaForm::zoomLevel() const
{
    return m_plotFrame && m_plotFrame->view() ? m_plotFrame->view()->zoomLevel() : 0;
}

bool PlotAreaForm::plotMaximized() const
{
    return m_maximizeButton && m_maximizeButton->isChecked();
}

QToolButton* PlotAreaForm::settingsButton() const
{
    return m_form->settingsButton;
}

void PlotAreaForm::setCenterWidget(QWidget* widget)
{
    replaceSlotWidget(m_form->centerWidget, widget);
}

void PlotAreaForm::setLeftWidget(QWidget* widget)
{
    replaceSlotWidget(m_form->leftWidget, widget);
}

void PlotAreaForm::replaceSlotWidget(QWidget* slot, QWidget* widget)
{
    QLayout* layout = slot->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item;  // the layout's wrapper only; the widget stays its owner's
    }
    if (widget) {
        layout->addWidget(widget);
    }
}

void PlotAreaForm::zoomIn()
{
    if (m_plotFrame) {
        m_plotFrame->zoomIn(-1);
    }
}

void PlotAreaForm::zoomOut()
{
    if (m_plotFrame) {
        m_plotFrame->zoomOut(-1);
    }
}

void PlotAreaForm::zoomFit()
{
    if (m_plotFrame) {
        m_plotFrame->zoomFit();
    }
}

void PlotAreaForm::centerView(QPointF point)
{
    if (m_plotFrame) {
        m_plotFrame->centerView(point);
    }
}

void PlotAreaForm::setCartesianGridVisible(bool) {}

void PlotAreaForm::setPolarGridVisible(bool) {}

void PlotAreaForm::setCartesianGrid(bool) {}

void PlotAreaForm::setPolarGrid(bool) {}

void PlotAreaForm::setSensorMaxRange(int range)
{
    if (m_plotFrame) {
        m_plotFrame->setSensorMaxRange(range);
    }
}

void PlotAreaForm::setAreaMaxRange(int range)
{
    if (m_plotFrame) {
        m_plotFrame->setAreaMaxRange(range);
    }
}

void PlotAreaForm::setAreaMinRange(int range)
{
    if (m_plotFrame) {
        m_plotFrame->setAreaMinRange(range);
    }
}

void PlotAreaForm::setSensorOpening(int opening)
{
    if (m_plotFrame) {
        m_plotFrame->setSensorOpeneing(opening);
    }
}

void PlotAreaForm::setZoomLevel(int value)
{
    if (m_plotFrame) {
        m_plotFrame->setZoomLevel(value);
    }
}

void PlotAreaForm::zoomValueChanged(int value)
{
    setZoomLevel(value);
}

void PlotAreaForm::plotZoomUpdated(int value)
{
    const QSignalBlocker blocker(m_form->zoomSlider);
    m_form->zoomSlider->setValue(value);
}

void PlotAreaForm::setPlotMaximized(bool state)
{
    if (m_maximizeButton) {
        m_maximizeButton->setChecked(state);
    }
}

void PlotAreaForm::setActive(bool state)
{
    {
        const QSignalBlocker blocker(m_form->pauseButton);
        m_form->pauseButton->setChecked(!state);
    }
    updatePauseToolTip();
}

void PlotAreaForm::setOrientationControl(bool state)
{
    m_orientationButtonOnly = state;
    fitControlsRow();
}

void PlotAreaForm::setSelectEnabled(bool selectEnabled)
{
    m_selectEnabled = selectEnabled;
}

void PlotAreaForm::setOperationType(OperationType operationType)
{
    m_operationType = operationType;
}

void PlotAreaForm::showOrientationPopup()
{
    // Filled silently from the bar's own controls: the popup keeps no orientation of its own.
    m_orientationPopup.blockSignals(true);
    m_orientationPopup.setSensorRotation(m_form->sensorRotationSpin->value());
    m_orientationPopup.setSensorFlipped(m_form->flipButton->isChecked());
    m_orientationPopup.setWindowFlags(Qt::Popup);
    m_orientationPopup.show();
    m_orientationPopup.raise();
    // Above the button, right edges lined up.
    const QToolButton* button = m_form->orientationButton;
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    m_orientationPopup.move(topLeft + QPoint(button->width() - m_orientationPopup.width(),
                                             -m_orientationPopup.height()));
    m_orientationPopup.blockSignals(false);
}
