#include "app/ethernetconnectionwidget.h"

#include <QEvent>
#include <QSettings>

#include "platform/userconfiglocation.h"
#include "resources/skarnelresources.h"
#include "ui_ethernetconnectionwidget.h"

namespace {

const QString kAddressKey = QStringLiteral("LastSelectedIPAdress");

}  // namespace

EthernetConnectionWidget::EthernetConnectionWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EthernetConnectionWidgetForm>())
{
    initSkarnelResources();
    ui->setupUi(this);
    connect(ui->connect_button_, &QToolButton::clicked, this,
            &EthernetConnectionWidget::connectPressed);
    connect(ui->disconnect_button_, &QToolButton::clicked, this,
            &EthernetConnectionWidget::disconnectPressed);
    ui->port_spinbox_->setRange(0, 65535);
    const QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    ui->address_lineedit_->setText(
        settings.value(kAddressKey, QString::fromLatin1(kDefaultAddress)).toString());
}

EthernetConnectionWidget::~EthernetConnectionWidget() = default;

QByteArray EthernetConnectionWidget::address() const
{
    return ui->address_lineedit_->text().toLatin1();
}

void EthernetConnectionWidget::setPort(ushort port)
{
    ui->port_spinbox_->setValue(port);
}

void EthernetConnectionWidget::setConnected(bool connected)
{
    if (connected) {
        QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
        settings.setValue(kAddressKey, ui->address_lineedit_->text());
    }
    ui->connect_button_->setEnabled(!connected);
    ui->address_lineedit_->setEnabled(!connected);
    ui->port_spinbox_->setEnabled(!connected);
    ui->disconnect_button_->setEnabled(connected);
}

void EthernetConnectionWidget::connectIfEnabled()
{
    if (ui->connect_button_->isEnabled()) {
        connectPressed();
    }
}

void EthernetConnectionWidget::disconnectIfEnabled()
{
    if (ui->disconnect_button_->isEnabled()) {
        disconnectPressed();
    }
}

void EthernetConnectionWidget::setAddress(const QByteArray& address)
{
    ui->address_lineedit_->setText(QString::fromLatin1(address));
}

void EthernetConnectionWidget::setEnabled(bool enable)
{
    QWidget::setEnabled(enable);
}

void EthernetConnectionWidget::setPortVisible(bool state)
{
    ui->port_spinbox_->setVisible(state);
}

void EthernetConnectionWidget::setFocus()
{
    ui->address_lineedit_->setFocus();
}

void EthernetConnectionWidget::connectPressed()
{
    ui->connect_button_->setEnabled(false);
    ui->disconnect_button_->setEnabled(false);
    emit connectRequest(true, address(), ushort(ui->port_spinbox_->value()));
}

void EthernetConnectionWidget::disconnectPressed()
{
    ui->connect_button_->setEnabled(false);
    ui->disconnect_button_->setEnabled(false);
    emit connectRequest(false, address(), ushort(ui->port_spinbox_->value()));
}

void EthernetConnectionWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
    }
}
