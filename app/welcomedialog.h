#ifndef WELCOMEDIALOG_H
#define WELCOMEDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <memory>

class QAbstractItemModel;
class QAction;
class QSettings;
class SerialPortSource;

namespace Ui {
class WelcomeDialog;
}

/// The first thing the user sees: create a project for a sensor model, open a project file,
/// or connect to a sensor. It connects nothing itself: it hides and hands the request on.
class WelcomeDialog : public QDialog
{
    Q_OBJECT

public:
    /// Without `ports` the machine's serial ports are listed.
    explicit WelcomeDialog(QWidget* parent = nullptr,
                           std::shared_ptr<SerialPortSource> ports = nullptr);
    ~WelcomeDialog() override;

    /// A sensor model to create a project for; enables Create.
    void addProductAction(QAction* action);
    /// The action the Open button triggers.
    void setOpenAction(QAction* action);
    void setBaudrateModel(QAbstractItemModel* model, double defaultBaudrate);
    void setSerialEnabled(bool enabled);
    void setEthernetEnabled(bool enabled);
    /// "ConnectionTypeOnWelcome": the kind of the last connection asked for here.
    void saveSettings(QSettings* settings);
    void restoreSettings(QSettings* settings);

public slots:
    void rescanPressed();
    void quitButtonClicked();
    void newButtonClicked();
    void openButtonClicked();
    void connectButtonClicked();
    void serialConnectRequest(bool status, const QByteArray& port, long baud);
    void ethernetConnectRequest(bool status, const QByteArray& address, ushort port);

signals:
    void connectToSerialSensor(QByteArray port, long baud);
    void connectToEthernetSensor(QByteArray address, ushort port);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::WelcomeDialog> ui;
    QPointer<QAction> m_openAction;
    /// Serial true, Ethernet false.
    bool m_lastConnectionSerial = true;
    std::shared_ptr<SerialPortSource> m_ports;
};

#endif
