#include "panels/areainputmapwidget.h"

#include <QEvent>
#include <QIcon>

#include "framework/buttonroom.h"
#include "framework/frameworkresources.h"
#include "framework/lazyiconengine.h"
#include "panels/areainputmapactionmenu.h"
#include "panels/areainputmaptabledelegate.h"
#include "panels/areainputmaptableview.h"
#include "panels/areainputmaptext.h"
#include "panels/panelsresources.h"
#include "ui_areainputmapwidget.h"

AreaInputMapWidget::AreaInputMapWidget(QWidget* parent)
    : SkarnelPlugin(parent)
    , ui(new Ui::AreaInputMapWidget)
{
    initFrameworkResources();
    initPanelsResources();
    ui->setupUi(this);
    keepCommandTextsWhole();
    m_delegate = new AreaInputMapTableDelegate(this);
    m_actionMenu = new AreaInputMapActionMenu(this);

    auto* model = new AreaInputMapTableModel(this);
    setMapTableModel(model);

    m_view = ui->tableView;
    m_actionMenu->setModel(model);
    m_view->setActionMenu(m_actionMenu);
    m_view->setItemDelegate(m_delegate);
    m_viewModel = model;
    // The table sizes its rows and columns as a map with inputs arrives, in the language of the
    // moment, and keeps them through later switches: it takes the map then, if not shown before.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_viewModel && m_viewModel->rowCount() > 0) {
            attachTable();
        }
    });

    ui->readButton->setEnabled(false);
    connect(ui->readButton, &QToolButton::clicked, this, &AreaInputMapWidget::readButtonClicked);
    ui->writeButton->setEnabled(false);
    connect(ui->writeButton, &QToolButton::clicked, this, &AreaInputMapWidget::writeButtonClicked);

    ui->defaultButton->setEnabled(false);
    ui->defaultButton->setIcon(
        LazyIconEngine::icon(QStringLiteral(":/AreaInputMapWidget/default.png")));
    connect(ui->defaultButton, &QToolButton::clicked, this, &AreaInputMapWidget::defaultSettings);
    ui->resetButton->setEnabled(false);
    ui->resetButton->setIcon(
        LazyIconEngine::icon(QStringLiteral(":/AreaInputMapWidget/reset.png")));
    connect(ui->resetButton, &QToolButton::clicked, this, &AreaInputMapWidget::resetSettings);
    // The spacers between them give way first: a narrow dock never cuts the buttons' texts.
    for (QToolButton* button :
         {ui->writeButton, ui->resetButton, ui->defaultButton, ui->readButton}) {
        button->setSizePolicy(QSizePolicy::Fixed, button->sizePolicy().verticalPolicy());
    }
    // The buttons stay with the model built here, whatever setMapTableModel is given later.
    const auto updateButtons = [this, model] {
        ui->defaultButton->setEnabled(!model->isDefault());
        ui->resetButton->setEnabled(model->isDirty());
    };
    connect(model, &QAbstractItemModel::dataChanged, this, updateButtons);
    connect(model, &QAbstractItemModel::modelReset, this, updateButtons);
}

AreaInputMapWidget::~AreaInputMapWidget()
{
    delete ui;
}

QString AreaInputMapWidget::title() const
{
    return tr("Area Input Mapping");
}

QWidget* AreaInputMapWidget::commands() const
{
    return ui->commandRow;
}

QIcon AreaInputMapWidget::icon() const
{
    return LazyIconEngine::icon(QStringLiteral(":/AreaInputMapWidget/area_input_map.png"));
}

AreaInputMapTableView* AreaInputMapWidget::view() const
{
    attachTable();
    return m_view;
}

void AreaInputMapWidget::showEvent(QShowEvent* event)
{
    attachTable();
    SkarnelPlugin::showEvent(event);
}

// Set up while the window was built, the table's header measured every column's title in a bold
// font for a panel that the first window does not show, before any map had arrived.
void AreaInputMapWidget::attachTable() const
{
    if (m_tableAttached) {
        return;
    }
    m_tableAttached = true;
    m_view->setModel(m_viewModel);
}

void AreaInputMapWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        keepCommandTextsWhole();
    }
    SkarnelPlugin::changeEvent(event);
}

void AreaInputMapWidget::keepCommandTextsWhole()
{
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui->writeButton),
                                    static_cast<QAbstractButton*>(ui->resetButton),
                                    static_cast<QAbstractButton*>(ui->defaultButton),
                                    static_cast<QAbstractButton*>(ui->readButton)}) {
        keepButtonTextWhole(button);
    }
}

void AreaInputMapWidget::setMapTableModel(AreaInputMapTableModel* model)
{
    if (m_mapModel) {
        disconnect(m_mapModel, nullptr, this, nullptr);
    }
    m_mapModel = model;
    if (!model) {
        return;
    }
    connect(model, &QAbstractItemModel::dataChanged, this,
            &AreaInputMapWidget::areaInputMapChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &AreaInputMapWidget::areaInputMapChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            &AreaInputMapWidget::areaInputMapChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            &AreaInputMapWidget::areaInputMapChanged);
}

void AreaInputMapWidget::setAreaModel(AreaTableModel* model)
{
    if (m_areaModel == model) {
        return;
    }
    if (m_areaModel) {
        disconnect(m_areaModel, nullptr, this, nullptr);
    }
    m_areaModel = model;
    updateAreaCount();
    if (m_mapModel) {
        m_mapModel->setAreaModel(model);
    }
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &AreaInputMapWidget::updateAreaCount);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &AreaInputMapWidget::updateAreaCount);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &AreaInputMapWidget::updateAreaCount);
    }
}

void AreaInputMapWidget::updateAreaCount()
{
    if (m_delegate) {
        m_delegate->setAreaCount(m_areaModel ? m_areaModel->rowCount() : 0);
    }
}

QString AreaInputMapWidget::content() const
{
    return areaInputMapText(m_mapModel ? m_mapModel->localMaps() : QVector<int>());
}

QString AreaInputMapWidget::remoteContent() const
{
    QVector<int> remote;
    for (int input = 0; input < count(); ++input) {
        remote.append(remoteArea(input));
    }
    return areaInputMapText(remote);
}

void AreaInputMapWidget::setContent(const QString& content)
{
    setContent(content, QStringList());
}

void AreaInputMapWidget::setContent(const QString& content, const QStringList& exceptions)
{
    if (!m_mapModel) {
        return;
    }
    // A list of another length than the map belongs to another sensor and is passed over. Each
    // map that fits replaces the whole map, so only the last one is applied: a project of a
    // million maps changes the table once.
    QVector<int> areas;
    if (lastAreaInputMapEntry(content, count(), exceptions, &areas)) {
        m_mapModel->setLocalMaps(areas);
    }
    emit areaInputMapChanged();
}

void AreaInputMapWidget::setRemoteContent(const QString& content)
{
    if (!m_mapModel) {
        return;
    }
    // As for the local maps: the last map that fits is the one all of them would leave.
    QVector<int> areas;
    if (lastAreaInputMapEntry(content, count(), QStringList(), &areas)) {
        m_mapModel->setRemoteMaps(areas);
    }
    emit areaInputMapChanged();
}

int AreaInputMapWidget::localArea(int input) const
{
    return m_mapModel ? m_mapModel->localArea(input) : 0;
}

int AreaInputMapWidget::remoteArea(int input) const
{
    return m_mapModel ? m_mapModel->remoteArea(input) : 0;
}

bool AreaInputMapWidget::isDirty() const
{
    return m_mapModel && m_mapModel->isDirty();
}

bool AreaInputMapWidget::isDefault() const
{
    return !m_mapModel || m_mapModel->isDefault();
}

void AreaInputMapWidget::setForceMode(ForceMode forceMode)
{
    m_forceMode = forceMode;
}

void AreaInputMapWidget::defaultSettings()
{
    if (!m_mapModel) {
        return;
    }
    m_mapModel->setDefault();
    emit areaInputMapChanged();
}

void AreaInputMapWidget::cleanSettings()
{
    if (!m_mapModel) {
        return;
    }
    m_mapModel->clean();
    emit areaInputMapChanged();
}

void AreaInputMapWidget::resetSettings()
{
    if (!m_mapModel) {
        return;
    }
    m_mapModel->reset();
    emit areaInputMapChanged();
}

void AreaInputMapWidget::initSettings()
{
    if (!m_mapModel) {
        return;
    }
    m_mapModel->init();
    emit areaInputMapChanged();
}
