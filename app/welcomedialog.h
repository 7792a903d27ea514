#ifndef WELCOMEDIALOG_H
#define WELCOMEDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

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

    /// Builds the form now. It is otherwise built when the dialog is first shown: the program
    /// shows it only after its main window, whose start it would delay. What is set before
    /// goes into the form as it is built.
    void buildForm();
    void setVisible(bool visible) override;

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
    /// Carries out `step` on the form: now when it is built, else once it is.
    void onForm(std::function<void()> step);

    std::unique_ptr<Ui::WelcomeDialog> ui;
    std::vector<std::function<void()>> m_formSteps;
    QPointer<QAction> m_openAction;
    /// Serial true, Ethernet false.
    bool m_lastConnectionSerial = true;
    std::shared_ptr<SerialPortSource> m_ports;
};

#endif
