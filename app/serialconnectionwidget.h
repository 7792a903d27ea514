#ifndef SERIALCONNECTIONWIDGET_H
#define SERIALCONNECTIONWIDGET_H

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <memory>

class QAbstractItemModel;

namespace Ui {
class SerialConnectionWidgetForm;
}

/// A serial port and a baud rate, with rescan, connect and disconnect buttons. It opens
/// nothing itself: it asks, and the connection manager answers through `setConnected`.
///
/// Port entries are port names, those of the maker's sensors followed by a blank and a tag;
/// a tagged port talks at the sensor's own rate, so its baud rate is not the user's to choose.
class SerialConnectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SerialConnectionWidget(QWidget* parent = nullptr);
    ~SerialConnectionWidget() override;

    /// The current port entry in Latin-1, tag included.
    QByteArray device() const;
    /// Selects the row of that rate, unless the current port is tagged (or none is listed).
    void setBaudrate(long baud);
    void setBaudrateModel(QAbstractItemModel* model, double defaultBaudrate);
    /// Fills the port box: tagged ports first, then by name and number, the port last
    /// connected to on top; the current port stays selected when it is still there.
    void setPortList(const QStringList& ports);
    void setConnected(bool connected);
    void connectIfEnabled();
    void disconnectIfEnabled();

    /// The entry shown while no port is listed.
    static QString placeholderText();

public slots:
    /// Selects the first entry of that port name, ignoring letter case.
    void selectDevice(const QByteArray& portName);
    void connectPressed();
    void disconnectPressed();
    void rescanPressed();
    void deviceChanged(int index);

signals:
    void connectRequest(bool connection, QByteArray device, long baude);
    void rescanRequest();

protected:
    void changeEvent(QEvent* event) override;

private:
    void request(bool connection);

    std::unique_ptr<Ui::SerialConnectionWidgetForm> ui;
    bool m_connected = false;
    double m_defaultBaudrate = 0;
    /// The port box holds only the placeholder; its text may be of another language by now.
    bool m_placeholderShown = false;
};

#endif
