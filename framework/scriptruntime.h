#ifndef SCRIPTRUNTIME_H
#define SCRIPTRUNTIME_H

#include <QObject>
#include <QPointer>
#include <QString>

class AreaSensor;
class KivDevice;

/// Published to settings-page scripts as "runtime": rebooting the sensor and reading the
/// sensor's IP address text.
class ScriptRuntime : public QObject
{
    Q_OBJECT

public:
    explicit ScriptRuntime(QObject* parent = nullptr);

    /// The device scripts act on; anything but the sensor device (or null) clears it.
    void setSensor(AreaSensor* sensor);
    KivDevice* sensor() const;

    /// "192168000010" (and anything after the twelfth character) gives "192.168.0.10"; fewer
    /// than 12 characters after trimming give an empty text.
    Q_INVOKABLE QString getIpFromSetting(const QString& value) const;

public slots:
    /// Restarts the sensor with its measurement stopped around it; nothing without a device.
    void reboot();

private:
    QPointer<KivDevice> m_device;
};

#endif
