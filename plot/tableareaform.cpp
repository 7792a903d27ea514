#include "plot/tableareaform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSaveFile>
#include <QTextStream>

#include "plot/fixedsizetext.h"
#include "plot/numberlabel.h"
#include "plot/plotlogging.h"
#include "plot/tablearea.h"
#include "sensor/kivinformation.h"
#include "ui_tableareaform.h"

TableAreaForm::TableAreaForm(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(new Ui::TableAreaForm)
    , m_timestampRefresh([this] { showTextInFixedSize(m_form->timestampLabel, m_timestamp); })
{
    m_form->setupUi(this);
    // The time stamp changes with every scan: a number and its unit, drawn from glyphs, and
    // opaque, so that its repaint does not repaint the panel beneath it.
    m_form->timestampLabel->setGlyphCharacters(NumberGlyphs::kNumberCharacters +
                                               QStringLiteral("us"));
    m_form->timestampLabel->setAutoFillBackground(true);
    connect(m_form->tableView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TableAreaForm::currentChanged);
    connect(m_form->saveButton, &QToolButton::clicked, this, &TableAreaForm::saveButtonClicked);
    connect(m_form->fontUpButton, &QToolButton::clicked, m_form->tableView,
            &TableArea::increaseFontSize);
    connect(m_form->fontDownButton, &QToolButton::clicked, m_form->tableView,
            &TableArea::decreaseFontSize);
    updateToolTip();
    connect(m_form->updateBox, &QToolButton::toggled, this, [this](bool checked) {
        updateToolTip();
        emit plotActive(!checked);
    });
}

TableAreaForm::~TableAreaForm()
{
    delete m_form;
}

QString TableAreaForm::title() const
{
    return tr("Data Table");
}

QWidget* TableAreaForm::commands() const
{
    return m_form->commandRow;
}

void TableAreaForm::setSensor(AreaSensor* newDevice)
{
    if (newDevice != device) {
        device = newDevice;
    }
    if (device) {
        connect(device.data(), &AreaSensor::informationChanged, this,
                &TableAreaForm::sensorInformationChanged, Qt::UniqueConnection);
    }
}

TableArea* TableAreaForm::table() const
{
    return m_form->tableView;
}

bool TableAreaForm::isPaused() const
{
    return m_form->updateBox->isChecked();
}

void TableAreaForm::updateMeasurement(const MeasurementResponse& response)
{
    if (isPaused()) {
        return;
    }
    TableArea* view = m_form->tableView;
    view->setValues(response.ranges(), response.levels(), double(m_maxRange));
    m_timestamp = QStringLiteral("%1us").arg(response.timestamp);
    m_timestampRefresh.changed();
    // After a reset the view has no current cell: it returns to the highlighted row.
    const int highlighted = view->highlightedRow();
    if (highlighted >= 0 && highlighted < view->model()->rowCount() &&
        highlighted != view->currentIndex().row()) {
        view->selectCell(highlighted, 0);
    }
}

void TableAreaForm::clear()
{
    m_form->tableView->setValues(QVector<int>(), QVector<int>(), 0.0);
    m_timestampRefresh.cancel();
    m_timestamp.clear();
    m_form->timestampLabel->clear();
}

void TableAreaForm::setRefreshInterval(int milliseconds)
{
    m_timestampRefresh.setInterval(milliseconds);
}

void TableAreaForm::selectRow(int row)
{
    TableArea* view = m_form->tableView;
    if (row >= 0 && row < view->model()->rowCount() && row != view->currentIndex().row()) {
        view->selectCell(row, 0);
    }
}

void TableAreaForm::setActive(bool state)
{
    const bool wasBlocked = m_form->updateBox->blockSignals(true);
    m_form->updateBox->setChecked(!state);
    updateToolTip();
    m_form->updateBox->blockSignals(wasBlocked);
}

void TableAreaForm::cellActivated(int row, int column)
{
    Q_UNUSED(column)
    emit rowSelected(row);
}

void TableAreaForm::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    Q_UNUSED(previous)
    m_form->tableView->selectCell(current.row(), current.column());
    emit rowSelected(current.row());
}

void TableAreaForm::sensorInformationChanged()
{
    if (device) {
        m_maxRange = int(device->getInformation(false)->maxRange());
    }
}

void TableAreaForm::saveButtonClicked()
{
    const QString proposed =
        QDir::currentPath() + QLatin1Char('/') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss_zzz")) +
        QStringLiteral(".csv");
    const QString name =
        dialogs()->saveFileName(this, tr("Save as CSV file"), proposed, QStringLiteral("*.csv"));
    if (name.isEmpty()) {
        return;
    }
    // The next export proposes the same folder.
    QDir::setCurrent(QFileInfo(name).absolutePath());
    const QString header = QCoreApplication::applicationName();
    if (!writeCsvFile(name)) {
        const QString message = tr("Output file could not be created.");
        emit error(header, message);
        dialogs()->critical(this, header, message);
        return;
    }
    const QString message = tr("Sensor data were saved successfully.");
    emit information(header, message);
    dialogs()->inform(this, header, message);
}

bool TableAreaForm::writeCsvFile(const QString& name) const
{
    // Written aside and moved into place only when complete: a failed export leaves a file
    // that was there before as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCWarning(lcPlot) << "Could not open" << name
                          << "for the data table:" << file.errorString();
        return false;
    }
    QTextStream stream(&file);
    m_form->tableView->writeCsv(stream);
    stream.flush();
    // A full disk or a size limit shows only once the buffers reach the file.
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        qCWarning(lcPlot) << "Could not write the data table to" << name << ":"
                          << file.errorString();
        return false;
    }
    return true;
}

void TableAreaForm::updateToolTip()
{
    m_form->updateBox->setToolTip(m_form->updateBox->isChecked() ? tr("Start update")
                                                                 : tr("Pause"));
}

void TableAreaForm::changeEvent(QEvent* event)
{
    SkarnelPlugin::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_form) {
        m_form->retranslateUi(this);
        updateToolTip();
    }
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && m_form) {
        releaseFixedTextSize(m_form->timestampLabel);
    }
}
