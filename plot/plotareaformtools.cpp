// The plot panel's drawing tools, ruler and screenshot.

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "plot/plotlogging.h"
#include "ui_plotareaform.h"

void PlotAreaForm::setUpDrawingTools()
{
    m_toolGroup = new QButtonGroup(this);
    m_toolGroup->setExclusive(true);
    for (QToolButton* button :
         {m_form->handButton, m_form->lineButton, m_form->rectangleButton, m_form->linexButton,
          m_form->rectanglexButton, m_form->rulerButton}) {
        m_toolGroup->addButton(button);
    }
    setDrawToolEnabled(false);
    m_form->deleteRrulerButton->setEnabled(false);
    // Of the drawing tools only those that cut lines and rectangles out of a polygon are
    // offered; the hand and the ruler are always there.
    m_form->line_2->hide();
    m_form->lineButton->hide();
    m_form->rectangleButton->hide();
}

void PlotAreaForm::connectDrawingTools()
{
    // The exclusive group turns the previous button off before it turns the new one on, so
    // the new tool's operation is the one that stays.
    connect(m_form->handButton, &QToolButton::toggled, this, [this](bool checked) {
        if (m_plotFrame) {
            m_plotFrame->setDragMode(checked);
        }
    });
    const auto useTool = [this](QToolButton* button, DrawingObject* tool, OperationType type) {
        connect(button, &QToolButton::toggled, this, [this, tool, type](bool checked) {
            tool->setEnabled(checked);
            m_operationType = type;
            // The hand's own toggle stops the view's dragging only when the hand was checked
            // before; a tool chosen first (nothing is checked at the start) would otherwise
            // draw while the view scrolls under the pointer.
            if (checked && m_plotFrame) {
                m_plotFrame->setDragMode(false);
            }
        });
    };
    useTool(m_form->lineButton, &m_lineTool, Add);
    useTool(m_form->linexButton, &m_lineTool, Remove);
    useTool(m_form->rectangleButton, &m_rectangleTool, Add);
    useTool(m_form->rectanglexButton, &m_rectangleTool, Remove);
    useTool(m_form->rulerButton, &m_rulerTool, Ruler);

    connect(&m_lineTool, &DrawingObjectLine::onLineDrawn, this,
            [this](QPointF startPt, QPointF endPt) {
                if (m_operationType == Add) {
                    emit addLineReady(startPt, endPt);
                } else if (m_operationType == Remove) {
                    emit removeLineReady(startPt, endPt);
                }
            });
    connect(&m_rectangleTool, &DrawingObjectSquare::onSquareDrawn, this,
            [this](const QVector<QPointF>& points) {
                if (m_operationType == Add) {
                    emit addSquareReady(points);
                } else if (m_operationType == Remove) {
                    emit removeSquareReady(points);
                }
            });
    connect(&m_rulerTool, &DrawingObjectRuler::onLineDrawn, m_form->deleteRrulerButton,
            [this] { m_form->deleteRrulerButton->setEnabled(true); });
    // On press, not on click: the measurement goes as soon as the button goes down.
    connect(m_form->deleteRrulerButton, &QToolButton::pressed, this, [this] {
        m_rulerTool.cancel();
        m_form->deleteRrulerButton->setEnabled(false);
    });
}

void PlotAreaForm::setToolsFrameEnabled(bool enabled)
{
    for (QToolButton* button : {m_form->lineButton, m_form->linexButton, m_form->rectangleButton,
                                m_form->rectanglexButton}) {
        button->setEnabled(enabled);
    }
}

void PlotAreaForm::setDrawToolEnabled(bool enabled)
{
    const bool drawing = m_form->lineButton->isChecked() || m_form->linexButton->isChecked() ||
                         m_form->rectangleButton->isChecked() ||
                         m_form->rectanglexButton->isChecked();
    setToolsFrameEnabled(enabled);
    if (!enabled && drawing) {
        m_form->handButton->setChecked(true);
    }
}

void PlotAreaForm::setDrawToolVisible(bool visible)
{
    m_form->toolsFrame->setVisible(visible);
    if (!visible) {
        m_form->handButton->setChecked(true);
    }
}

void PlotAreaForm::cancelDrawing()
{
    m_lineTool.cancel();
    m_rectangleTool.cancel();
}

void PlotAreaForm::reattachDrawingObjects()
{
    if (!m_plotFrame) {
        return;
    }
    m_plotFrame->removeDrawingObject(&m_lineTool);
    m_plotFrame->removeDrawingObject(&m_rectangleTool);
    m_plotFrame->removeDrawingObject(&m_rulerTool);
    m_plotFrame->addDrawingObject(&m_lineTool);
    m_plotFrame->addDrawingObject(&m_rectangleTool);
    m_plotFrame->addDrawingObject(&m_rulerTool);
    m_otherTools.removeAll(nullptr);
    for (const QPointer<DrawingObject>& tool : qAsConst(m_otherTools)) {
        m_plotFrame->removeDrawingObject(tool.data());
        m_plotFrame->addDrawingObject(tool.data());
    }
}

void PlotAreaForm::addDrawingObject(DrawingObject* tool)
{
    if (!tool || m_otherTools.contains(tool)) {
        return;
    }
    m_otherTools.append(tool);
    if (m_plotFrame) {
        m_plotFrame->addDrawingObject(tool);
    }
}

void PlotAreaForm::removeDrawingObject(DrawingObject* tool)
{
    m_otherTools.removeAll(tool);
    if (m_plotFrame && tool) {
        m_plotFrame->removeDrawingObject(tool);
    }
}

void PlotAreaForm::screenshotButtonClicked()
{
    const QString proposed =
        QLatin1Char('/') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss_zzz")) +
        QStringLiteral(".png");
    const QString name = dialogs()->saveFileName(
        this, tr("Save Sensor Data"), QDir::currentPath() + proposed, tr("Image file (*.png)"));
    if (name.isEmpty()) {
        return;
    }
    // The next screenshot proposes the same folder.
    QDir::setCurrent(QFileInfo(name).absolutePath());
    const QPixmap picture = m_plotFrame ? m_plotFrame->grab() : QPixmap();
    // The format follows the name's suffix.
    if (picture.save(name)) {
        return;
    }
    qCWarning(lcPlot) << "Could not save the plot screenshot to" << name;
    dialogs()->critical(
        this, QCoreApplication::applicationName(),
        tr("The screenshot could not be saved as \"%1\".").arg(QDir::toNativeSeparators(name)));
}
