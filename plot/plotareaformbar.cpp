// The plot panel's bar of controls beneath the plot, and how it fits a narrow plot.

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "framework/flowlayout.h"
#include "framework/panelscrollarea.h"
#include "plot/plotareaform.h"
#include "ui_plotareaform.h"

namespace {

// The expanding spacers and the two slots that lead the bar.
constexpr int kSlotItems = 4;

}  // namespace

// The bar holds the panels set into its slots, then the plot's own controls. Where the plot is
// narrower than the bar (beside docks on a small screen), the plot's controls stay in sight at
// its right in a narrower form, and the panels in the slots wrap into rows; only a bar narrower
// than one panel scrolls it sideways rather than make the window wider than its screen.
void PlotAreaForm::setUpControlsRow()
{
    QHBoxLayout* row = m_form->horizontalLayout_3;
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("slotsWidget"));
    // The panels in the slots wrap into rows where the bar is narrow (beside docks on a small
    // screen) rather than scroll out of sight.
    auto* panelsRow = new FlowLayout(panels);
    panelsRow->setContentsMargins(0, 0, 0, 0);
    panelsRow->setSpacing(row->spacing());
    for (int i = 0; i < kSlotItems; ++i) {
        QLayoutItem* item = row->takeAt(0);
        if (QWidget* widget = item->widget()) {
            panelsRow->addWidget(widget);
            delete item;
        } else {
            panelsRow->addItem(item);
        }
    }
    auto* area = new PanelScrollArea(Qt::Horizontal);
    area->setObjectName(QStringLiteral("controlsArea"));
    // The panels keep their texts whole down to their minimum.
    area->setNarrowsToMinimum(true);
    area->setWidget(panels);
    m_controlsArea = area;

    // The plot's controls share one grid, laid out anew for each form.
    QFrame* controls = m_form->zoomControlFrame;
    const int spacing = m_form->horizontalLayout->spacing();
    delete controls->layout();
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(spacing);
    const QList<QWidget*> moved = {m_form->pauseButton, m_form->sensorPosturePanel,
                                   m_form->orientationButton};
    for (QWidget* widget : moved) {
        row->removeWidget(widget);
        widget->setParent(controls);
    }
    row->insertWidget(0, area, 1);
    arrangeControls(WideControls);

    m_form->controlsWidget->installEventFilter(this);
    panels->installEventFilter(this);
}

void PlotAreaForm::setBarScrollsAcross(bool scrolls)
{
    if (m_controlsArea) {
        m_controlsArea->setScrollDirections(scrolls ? Qt::Horizontal : Qt::Orientations());
    }
}

QVector<QList<QWidget*>> PlotAreaForm::controlsRows(ControlsForm form) const
{
    const Ui::PlotAreaForm& ui = *m_form;
    if (form == ColumnControls) {
        return {{ui.pauseButton, ui.orientationButton},
                {ui.zoomOutButton, ui.zoomInButton},
                {ui.zoomFitButton, ui.screenshotButton},
                {ui.settingsButton}};
    }
    if (form == TwoRowControls) {
        // The bar is as high as the panels in its slots: two rows of buttons fit beside them.
        return {{ui.pauseButton, ui.zoomOutButton, ui.zoomInButton, ui.zoomFitButton},
                {ui.orientationButton, ui.screenshotButton, ui.settingsButton}};
    }
    QWidget* turning =
        form == WideControls ? static_cast<QWidget*>(ui.sensorPosturePanel) : ui.orientationButton;
    return {{ui.pauseButton, turning, ui.line_4, ui.zoomOutButton, ui.zoomInButton,
             ui.zoomFitButton, ui.line, ui.screenshotButton, ui.settingsButton}};
}

int PlotAreaForm::controlsWidth(ControlsForm form) const
{
    const QVector<QList<QWidget*>> rows = controlsRows(form);
    const int spacing = m_form->zoomControlFrame->layout()->spacing();
    int width = -spacing;
    for (int column = 0;; ++column) {
        int widest = -1;
        for (const QList<QWidget*>& row : rows) {
            if (column < row.size()) {
                widest = qMax(widest, row.at(column)->sizeHint().width());
            }
        }
        if (widest < 0) {
            return width;
        }
        width += widest + spacing;
    }
}

int PlotAreaForm::controlsHeight(ControlsForm form) const
{
    const int spacing = m_form->zoomControlFrame->layout()->spacing();
    int height = -spacing;
    for (const QList<QWidget*>& row : controlsRows(form)) {
        int tallest = 0;
        for (const QWidget* widget : row) {
            tallest = qMax(tallest, widget->sizeHint().height());
        }
        height += tallest + spacing;
    }
    return height;
}

void PlotAreaForm::arrangeControls(ControlsForm form)
{
    const Ui::PlotAreaForm& ui = *m_form;
    QLayout* grid = ui.zoomControlFrame->layout();
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item;
    }
    const QVector<QList<QWidget*>> rows = controlsRows(form);
    const QList<QWidget*> optional = {ui.sensorPosturePanel, ui.orientationButton, ui.line_4,
                                      ui.line};
    for (QWidget* widget : optional) {
        if (std::none_of(rows.cbegin(), rows.cend(),
                         [widget](const QList<QWidget*>& row) { return row.contains(widget); })) {
            widget->hide();
        }
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column) {
            QWidget* widget = rows.at(row).at(column);
            static_cast<QGridLayout*>(grid)->addWidget(widget, row, column);
            widget->show();
        }
    }
    m_controlsForm = form;
}

void PlotAreaForm::fitControlsRow()
{
    // The panels at their narrowest, and the controls beside them in the widest form that fits.
    const int room = m_form->controlsWidget->width() -
                     m_controlsArea->widget()->minimumSizeHint().width() -
                     m_form->horizontalLayout_3->spacing();
    ControlsForm form = ColumnControls;
    if (!m_orientationButtonOnly && controlsWidth(WideControls) <= room) {
        form = WideControls;
    } else if (controlsWidth(OneButtonControls) <= room) {
        form = OneButtonControls;
    } else if (controlsWidth(TwoRowControls) <= room ||
               controlsHeight(ColumnControls) > m_form->controlsWidget->height()) {
        // The column only beside panels that wrapped into rows, which make the bar as tall.
        form = TwoRowControls;
    }
    if (form != m_controlsForm) {
        arrangeControls(form);
    }
}

bool PlotAreaForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_form->controlsWidget && event->type() == QEvent::Resize) ||
        (m_controlsArea && watched == m_controlsArea->widget() &&
         event->type() == QEvent::LayoutRequest)) {
        fitControlsRow();
    }
    return SkarnelPlugin::eventFilter(watched, event);
}
