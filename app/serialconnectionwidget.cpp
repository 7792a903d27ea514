#include "app/serialconnectionwidget.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <algorithm>

#include "platform/serialportnames.h"
#include "platform/userconfiglocation.h"
#include "resources/skarnelresources.h"
#include "ui_serialconnectionwidget.h"

namespace {

const QString kPortKey = QStringLiteral("SerialPort");

}  // namespace

SerialConnectionWidget::SerialConnectionWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SerialConnectionWidgetForm>())
{
    initSkarnelResources();
    ui->setupUi(this);
    connect(ui->connect_button_, &QToolButton::clicked, this,
            &SerialConnectionWidget::connectPressed);
    connect(ui->disconnect_button_, &QToolButton::clicked, this,
            &SerialConnectionWidget::disconnectPressed);
    connect(ui->rescan_button_, &QToolButton::clicked, this,
            &SerialConnectionWidget::rescanPressed);
    connect(ui->device_combobox_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SerialConnectionWidget::deviceChanged);
    setPortList(QStringList());
}

SerialConnectionWidget::~SerialConnectionWidget() = default;

QString SerialConnectionWidget::placeholderText()
{
    return tr("-- press rescan --");
}

QByteArray SerialConnectionWidget::device() const
{
    return ui->device_combobox_->currentText().toLatin1();
}

void SerialConnectionWidget::setBaudrate(long baud)
{
    if (ui->device_combobox_->currentText().contains(QLatin1Char(' '))) {
        return;
    }
    const QAbstractItemModel* model = ui->baude_combobox_->model();
    const int column = ui->baude_combobox_->modelColumn();
    for (int row = 0; row < ui->baude_combobox_->count(); ++row) {
        if (model->index(row, column).data(Qt::UserRole).toDouble() == double(baud)) {
            ui->baude_combobox_->setCurrentIndex(row);
            return;
        }
    }
}

void SerialConnectionWidget::setBaudrateModel(QAbstractItemModel* model, double defaultBaudrate)
{
    ui->baude_combobox_->setModel(model);
    m_defaultBaudrate = defaultBaudrate;
    setBaudrate(long(defaultBaudrate));
}

void SerialConnectionWidget::setPortList(const QStringList& ports)
{
    QComboBox* box = ui->device_combobox_;
    QString wanted = box->currentText();
    box->blockSignals(true);
    box->clear();
    m_placeholderShown = false;

    QStringList ordered = ports;
    std::stable_sort(ordered.begin(), ordered.end(), serialPortEntryLess);
    const QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    const QString lastPort = settings.value(kPortKey).toString();
    if (!lastPort.isEmpty() && ordered.contains(lastPort)) {
        wanted = lastPort;
        ordered.move(ordered.indexOf(lastPort), 0);
    }
    for (const QString& port : qAsConst(ordered)) {
        if (!port.isEmpty()) {
            box->addItem(port);
        }
    }
    // By port name, so that a tagged entry stays selected over a rescan as well.
    selectDevice(portNameOfEntry(wanted).toLatin1());

    if (!m_connected) {
        const bool hasPorts = box->count() > 0;
        box->setEnabled(hasPorts);
        ui->connect_button_->setEnabled(hasPorts);
        ui->disconnect_button_->setEnabled(false);
    }
    if (box->count() == 0) {
        box->addItem(placeholderText());
        m_placeholderShown = true;
    }
    deviceChanged(box->currentIndex());
    box->blockSignals(false);
}

void SerialConnectionWidget::setConnected(bool connected)
{
    m_connected = connected;
    ui->connect_button_->setEnabled(!connected);
    ui->device_combobox_->setEnabled(!connected);
    ui->rescan_button_->setEnabled(!connected);
    ui->disconnect_button_->setEnabled(connected);
    deviceChanged(ui->device_combobox_->currentIndex());
}

void SerialConnectionWidget::connectIfEnabled()
{
    if (ui->connect_button_->isEnabled()) {
        connectPressed();
    }
}

void SerialConnectionWidget::disconnectIfEnabled()
{
    if (ui->disconnect_button_->isEnabled()) {
        disconnectPressed();
    }
}

void SerialConnectionWidget::selectDevice(const QByteArray& portName)
{
    QComboBox* box = ui->device_combobox_;
    const QString name = QString::fromLatin1(portName);
    for (int i = 0; i < box->count(); ++i) {
        if (portNameOfEntry(box->itemText(i)).compare(name, Qt::CaseInsensitive) == 0) {
            if (i != box->currentIndex()) {
                box->setCurrentIndex(i);
                deviceChanged(i);
            }
            return;
        }
    }
}

void SerialConnectionWidget::connectPressed()
{
    request(true);
}

void SerialConnectionWidget::disconnectPressed()
{
    request(false);
}

void SerialConnectionWidget::request(bool connection)
{
    ui->connect_button_->setEnabled(false);
    ui->disconnect_button_->setEnabled(false);
    const QByteArray port = portNameOfEntry(ui->device_combobox_->currentText()).toLatin1();
    const long baud = long(ui->baude_combobox_->currentData(Qt::UserRole).toDouble());
    emit connectRequest(connection, port, baud);
}

void SerialConnectionWidget::rescanPressed()
{
    emit rescanRequest();
}

void SerialConnectionWidget::deviceChanged(int index)
{
    if (!ui->device_combobox_->itemText(index).contains(QLatin1Char(' '))) {
        // The port box's own state: the whole form may be disabled for the moment.
        ui->baude_combobox_->setEnabled(ui->device_combobox_->isEnabledTo(this));
    } else {
        ui->baude_combobox_->setEnabled(false);
    }
}

void SerialConnectionWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (m_placeholderShown && ui->device_combobox_->count() == 1) {
            ui->device_combobox_->setItemText(0, placeholderText());
        }
    }
}
