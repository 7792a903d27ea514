#include "framework/scriptruntime.h"

#include <QStringList>

#include "sensor/kivdevice.h"

ScriptRuntime::ScriptRuntime(QObject* parent)
    : QObject(parent)
{}

void ScriptRuntime::setSensor(AreaSensor* sensor)
{
    m_device = qobject_cast<KivDevice*>(sensor);
}

KivDevice* ScriptRuntime::sensor() const
{
    return m_device.data();
}

void ScriptRuntime::reboot()
{
    if (m_device) {
        m_device->reboot();
    }
}

QString ScriptRuntime::getIpFromSetting(const QString& value) const
{
    const QString digits = value.trimmed();
    if (digits.size() < 12) {
        return QString();
    }
    QStringList bytes;
    for (int i = 0; i < 12; i += 3) {
        bytes.append(QString::number(digits.mid(i, 3).toInt(nullptr, 10)));
    }
    return bytes.join(QLatin1Char('.'));
}
