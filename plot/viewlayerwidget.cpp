#include "plot/viewlayerwidget.h"

#include <QEvent>

#include "areas/areatablemodel.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "plot/viewlayerpathview.h"
#include "plot/viewlayertabledelegate.h"
#include "plot/viewlayertablemodel.h"
#include "plot/viewlayertableview.h"
#include "ui_viewlayerwidget.h"

ViewLayerWidget::ViewLayerWidget(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(new Ui::ViewLayerWidget)
    , m_delegate(new ViewLayerTableDelegate(this))
    , m_pathView(new ViewLayerPathView)
{
    m_form->setupUi(this);
    m_tableView = m_form->tableView;
    m_tableView->setItemDelegate(m_delegate);
    connect(m_tableView, &ViewLayerTableView::currentSelectionChanged, this,
            &ViewLayerWidget::layerActive);
    setTableModel(new ViewLayerTableModel(this));
}

ViewLayerWidget::~ViewLayerWidget()
{
    // The plot holds the layers but does not own them, and they are no graphics object whose
    // destruction it would notice: they leave it before they go.
    if (m_plotAreaForm && m_pathView) {
        m_plotAreaForm->removeItem(m_pathView);
    }
    delete m_pathView;
    delete m_form;
}

QString ViewLayerWidget::title() const
{
    return tr("View Layer");
}

void ViewLayerWidget::setAreaModel(AreaTableModel* model)
{
    if (m_areaModel) {
        disconnect(m_areaModel, nullptr, this, nullptr);
    }
    m_areaModel = model;
    if (m_pathView) {
        m_pathView->setAreaModel(model);
    }
    if (m_tableModel) {
        m_tableModel->setAreaModel(model);
    }
}

void ViewLayerWidget::setTableModel(ViewLayerTableModel* model)
{
    if (m_tableModel) {
        disconnect(m_tableModel, nullptr, this, nullptr);
    }
    m_tableModel = model;
    if (!model) {
        if (m_tableAttached) {
            m_tableView->setModel(nullptr);
        }
        return;
    }
    connect(model, &QAbstractItemModel::dataChanged, this, &ViewLayerWidget::areaChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &ViewLayerWidget::areaChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ViewLayerWidget::areaChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ViewLayerWidget::areaChanged);
    connect(model, &ViewLayerTableModel::checkBoxToggled, this,
            &ViewLayerWidget::setAreaSetVisible);
    model->setAreaModel(m_areaModel);
    if (m_tableAttached) {
        m_tableView->setModel(model);
    }
}

ViewLayerTableView* ViewLayerWidget::tableView() const
{
    attachTable();
    return m_tableView;
}

void ViewLayerWidget::showEvent(QShowEvent* event)
{
    attachTable();
    SkarnelPlugin::showEvent(event);
}

// Set up while the window was built, the table's header measured every column's title in a bold
// font for a panel that the first window does not show. The layers follow the model meanwhile;
// the view sizes its rows and columns from it as it takes it.
void ViewLayerWidget::attachTable() const
{
    if (m_tableAttached) {
        return;
    }
    m_tableAttached = true;
    m_tableView->setModel(m_tableModel);
}

void ViewLayerWidget::setContent(const QString&, const QStringList&) {}

void ViewLayerWidget::setContent(const QString&) {}

void ViewLayerWidget::layerActive(const QModelIndex& index)
{
    if (!m_pathView) {
        return;
    }
    const bool valid = index.model() && index.row() >= 0 && index.column() >= 0;
    m_pathView->setLayerActive(valid ? index.row() : -1, true);
}

void ViewLayerWidget::setAreaSetVisible(int row, bool state)
{
    if (!m_pathView || !m_pathView->areaModel() || row < 0 ||
        row >= m_pathView->areaModel()->rowCount() || row >= m_pathView->areaViews().size()) {
        return;
    }
    m_pathView->areaViews().at(row)->setVisible(state);
}

void ViewLayerWidget::setLayersActive(bool active)
{
    if (m_pathView) {
        m_pathView->setVisible(active);
    }
    m_tableView->setEnabled(active);
}

void ViewLayerWidget::showAllRows()
{
    // The view keeps which rows are hidden: it needs its model to keep them.
    attachTable();
    const int rows = m_tableModel ? m_tableModel->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        m_tableView->setRowHidden(row, false);
    }
}

void ViewLayerWidget::setRowsHidden(const QJsonArray& rows, bool hidden)
{
    attachTable();
    // Numbers the table does not have are ignored by the view.
    for (const QJsonValue& row : rows) {
        m_tableView->setRowHidden(row.toInt(0), hidden);
    }
}

void ViewLayerWidget::setPlotAreaForm(PlotAreaForm* form)
{
    if (form == m_plotAreaForm) {
        return;
    }
    // The old plot must not keep turning layers it no longer shows.
    if (m_plotAreaForm && m_pathView) {
        m_plotAreaForm->removeItem(m_pathView);
    }
    m_plotAreaForm = form;
    if (m_plotAreaForm && m_pathView) {
        m_plotAreaForm->addItem(m_pathView, PlotAreaForm::AreaItemType);
    }
}

void ViewLayerWidget::setAreaViewFactory(const AbstractAreaPathView::Factory& factory)
{
    if (m_pathView) {
        m_pathView->setAreaViewFactory(factory);
    }
}

void ViewLayerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
    }
    SkarnelPlugin::changeEvent(event);
}
