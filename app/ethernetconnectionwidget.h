#ifndef ETHERNETCONNECTIONWIDGET_H
#define ETHERNETCONNECTIONWIDGET_H

#include <QByteArray>
#include <QWidget>
#include <memory>

namespace Ui {
class EthernetConnectionWidgetForm;
}

/// The address and port of a sensor on the network, with connect and disconnect buttons. It
/// opens nothing itself: it asks, and the connection manager answers through `setConnected`.
class EthernetConnectionWidget : public QWidget
{
    Q_OBJECT

public:
    /// The address a sensor has from the factory, and the port it always listens on.
    static constexpr const char* kDefaultAddress = "192.168.0.10";
    static constexpr ushort kDefaultPort = 10940;

    explicit EthernetConnectionWidget(QWidget* parent = nullptr);
    ~EthernetConnectionWidget() override;

    /// The address field's text in Latin-1.
    QByteArray address() const;
    void setPort(ushort port);
    /// Connected: only disconnect is enabled, and the address is remembered for next time.
    void setConnected(bool connected);
    void connectIfEnabled();
    void disconnectIfEnabled();

public slots:
    void setAddress(const QByteArray& address);
    void setEnabled(bool enable);
    void setPortVisible(bool state);
    /// Focus to the address field.
    void setFocus();
    void connectPressed();
    void disconnectPressed();

signals:
    void connectRequest(bool connection, QByteArray address, ushort port);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::EthernetConnectionWidgetForm> ui;
};

#endif
