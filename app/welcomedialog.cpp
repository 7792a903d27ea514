#include "app/welcomedialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QShowEvent>
#include <utility>

#include "app/connectionwidget.h"
#include "app/ethernetconnectionwidget.h"
#include "app/rowheightdelegate.h"
#include "app/serialconnectionwidget.h"
#include "resources/skarnelresources.h"
#include "sensor/systemserialportsource.h"
#include "ui_welcomedialog.h"

namespace {

const QString kConnectionTypeKey = QStringLiteral("ConnectionTypeOnWelcome");
const QString kSerial = QStringLiteral("Serial");
const QString kEthernet = QStringLiteral("Ethernet");

}  // namespace

WelcomeDialog::WelcomeDialog(QWidget* parent, std::shared_ptr<SerialPortSource> ports)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ports(ports ? std::move(ports) : std::make_shared<SystemSerialPortSource>())
{
    // Left only through its own buttons.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

WelcomeDialog::~WelcomeDialog() = default;

void WelcomeDialog::buildForm()
{
    if (ui) {
        return;
    }
    initSkarnelResources();
    ui = std::make_unique<Ui::WelcomeDialog>();
    ui->setupUi(this);
    // Listed before the baud rates arrive: the default rate is chosen only for a real port.
    rescanPressed();
    ui->ethernetWidget->setPort(EthernetConnectionWidget::kDefaultPort);
    ui->ethernetWidget->setPortVisible(false);

    connect(ui->newButton, &QPushButton::clicked, this, &WelcomeDialog::newButtonClicked);
    connect(ui->openButton, &QPushButton::clicked, this, &WelcomeDialog::openButtonClicked);
    connect(ui->connectButton, &QPushButton::clicked, this, &WelcomeDialog::connectButtonClicked);
    connect(ui->quitButton, &QToolButton::clicked, this, &WelcomeDialog::quitButtonClicked);
    connect(ui->serialWidget, &SerialConnectionWidget::rescanRequest, this,
            &WelcomeDialog::rescanPressed);
    connect(ui->serialWidget, &SerialConnectionWidget::connectRequest, this,
            &WelcomeDialog::serialConnectRequest);
    connect(ui->ethernetWidget, &EthernetConnectionWidget::connectRequest, this,
            &WelcomeDialog::ethernetConnectRequest);

    ui->projectType->setItemDelegate(new RowHeightDelegate(ui->projectType));
    ui->newButton->setEnabled(false);

    // In the order they were asked for: the tab shown depends on it.
    const auto steps = std::exchange(m_formSteps, {});
    for (const auto& step : steps) {
        step();
    }
}

void WelcomeDialog::setVisible(bool visible)
{
    if (visible) {
        buildForm();
    }
    QDialog::setVisible(visible);
}

void WelcomeDialog::onForm(std::function<void()> step)
{
    if (ui) {
        step();
    } else {
        m_formSteps.push_back(std::move(step));
    }
}

void WelcomeDialog::addProductAction(QAction* action)
{
    const QPointer<QAction> product(action);
    onForm([this, product] {
        if (!product) {
            return;
        }
        ui->projectType->addItem(product->icon(), product->text(),
                                 QVariant::fromValue<QObject*>(product.data()));
        ui->newButton->setEnabled(true);
    });
}

void WelcomeDialog::setOpenAction(QAction* action)
{
    m_openAction = action;
    onForm([this] { ui->openButton->setEnabled(true); });
}

void WelcomeDialog::setBaudrateModel(QAbstractItemModel* model, double defaultBaudrate)
{
    const QPointer<QAbstractItemModel> rates(model);
    onForm([this, rates, defaultBaudrate] {
        ui->serialWidget->setBaudrateModel(rates.data(), defaultBaudrate);
    });
}

void WelcomeDialog::setSerialEnabled(bool enabled)
{
    onForm([this, enabled] {
        const int serial = ui->connectionTab->indexOf(ui->serialTab);
        ui->connectionTab->setTabEnabled(serial, enabled);
        if (!enabled) {
            ui->connectionTab->setCurrentWidget(ui->ethernetTab);
        }
    });
}

void WelcomeDialog::setEthernetEnabled(bool enabled)
{
    onForm([this, enabled] {
        const int ethernet = ui->connectionTab->indexOf(ui->ethernetTab);
        ui->connectionTab->setTabEnabled(ethernet, enabled);
        if (!enabled) {
            ui->connectionTab->setCurrentWidget(ui->serialTab);
        }
    });
}

void WelcomeDialog::saveSettings(QSettings* settings)
{
    settings->setValue(kConnectionTypeKey, m_lastConnectionSerial ? kSerial : kEthernet);
}

void WelcomeDialog::restoreSettings(QSettings* settings)
{
    const QString kind = settings->value(kConnectionTypeKey, kSerial).toString();
    if (kind != kSerial && kind != kEthernet) {
        return;
    }
    // The stored kind stands until another connection is asked for here; without this a run
    // that connects nothing would store "Serial" over it.
    m_lastConnectionSerial = kind == kSerial;
    const bool serial = m_lastConnectionSerial;
    onForm([this, serial] {
        QWidget* tab = serial ? ui->serialTab : ui->ethernetTab;
        if (ui->connectionTab->isTabEnabled(ui->connectionTab->indexOf(tab))) {
            ui->connectionTab->setCurrentWidget(tab);
        }
    });
}

void WelcomeDialog::rescanPressed()
{
    // Before the form is built there is no list to refresh; it is made when the dialog shows.
    if (ui) {
        ui->serialWidget->setPortList(
            ConnectionWidget::availablePorts(ConnectionWidget::kSensorTag, *m_ports));
    }
}

void WelcomeDialog::quitButtonClicked()
{
    close();
    QCoreApplication::exit(0);
}

void WelcomeDialog::newButtonClicked()
{
    buildForm();
    hide();
    auto* action = qobject_cast<QAction*>(ui->projectType->currentData().value<QObject*>());
    if (action) {
        action->trigger();
    }
}

void WelcomeDialog::openButtonClicked()
{
    hide();
    if (m_openAction) {
        m_openAction->trigger();
    }
}

void WelcomeDialog::connectButtonClicked()
{
    buildForm();
    QTabWidget* tabs = ui->connectionTab;
    const int current = tabs->currentIndex();
    if (current == tabs->indexOf(ui->serialTab) && tabs->isTabEnabled(current)) {
        ui->serialWidget->connectIfEnabled();
    } else if (current == tabs->indexOf(ui->ethernetTab) && tabs->isTabEnabled(current)) {
        ui->ethernetWidget->connectIfEnabled();
    }
}

void WelcomeDialog::serialConnectRequest(bool status, const QByteArray& port, long baud)
{
    if (!status) {
        return;
    }
    m_lastConnectionSerial = true;
    buildForm();
    hide();
    // Ready for the next time the dialog shows.
    ui->serialWidget->setConnected(false);
    emit connectToSerialSensor(port, baud);
}

void WelcomeDialog::ethernetConnectRequest(bool status, const QByteArray& address, ushort port)
{
    if (!status) {
        return;
    }
    m_lastConnectionSerial = false;
    buildForm();
    hide();
    ui->ethernetWidget->setConnected(false);
    emit connectToEthernetSensor(address, port);
}

void WelcomeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show by the program (the main window asking again), not the window system's restore.
    if (!event->spontaneous()) {
        rescanPressed();
    }
}

void WelcomeDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
    }
}
