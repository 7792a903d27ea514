#include "app/devicereferenceresolver.h"

#include <utility>

#include "framework/invalidparameter.h"
#include "sensor/kivinformation.h"
#include "sensor/kivparameter.h"

DeviceReferenceResolver::DeviceReferenceResolver(KivDevice* device, SettingLookup settingValue)
    : m_device(device)
    , m_settingValue(std::move(settingValue))
{}

DeviceReferenceResolver::~DeviceReferenceResolver() = default;

bool DeviceReferenceResolver::isConnected() const
{
    return m_device && m_device->isConnected();
}

void DeviceReferenceResolver::pauseMeasurement()
{
    if (!m_locker) {
        m_locker = std::make_unique<MeasurementLocker>(m_device->measurementWorker());
    }
}

std::optional<ReferenceResolver::Value> DeviceReferenceResolver::information(const QByteArray& key)
{
    // Offline tables loaded from a profile are no sensor: their references take the defaults.
    if (!isConnected()) {
        return std::nullopt;
    }
    // Connecting read the table; looking into it costs no exchange and needs no pause.
    const KivInformation* table = m_device->getInformation(false);
    if (!table->has(key)) {
        return std::nullopt;
    }
    return Value{table->value(key), table->typedValue(key).toLongLong()};
}

std::optional<ReferenceResolver::Value> DeviceReferenceResolver::parameter(const QByteArray& key)
{
    // The table is read once the sensor is ready; a sensor that is not, or whose table could
    // not be read, is not asked for it here: its parameters take the defaults.
    if (!isConnected() || !m_device->hasParameterTable()) {
        return std::nullopt;
    }
    pauseMeasurement();
    if (!m_device->getParameters(false)->has(key)) {
        return std::nullopt;
    }
    const QByteArray reply =
        m_device->getParameterValue(key, kInvalidParameter, KivParameter::UNKNOWN_ACCESS_LEVEL);
    // A failed read is no value, so the reference's default stands rather than a 0.
    if (reply == kInvalidParameter) {
        return std::nullopt;
    }
    const QVariant decoded = m_device->getParameters(false)->decodeValue(key, reply);
    return Value{reply, decoded.toLongLong()};
}

std::optional<ReferenceResolver::Value> DeviceReferenceResolver::setting(const QByteArray& key)
{
    const QVariant value = m_settingValue ? m_settingValue(key) : QVariant();
    return Value{value.toString().toUtf8(), value.toLongLong()};
}
