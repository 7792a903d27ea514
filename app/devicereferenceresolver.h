#ifndef DEVICEREFERENCERESOLVER_H
#define DEVICEREFERENCERESOLVER_H

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

#include "app/referenceresolver.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"

/// The values of profile references as the program has them: the device's information table
/// and parameters while a sensor is connected, and the settings page's current values.
///
/// The first parameter read stops the measurement worker (an inner lock is inert inside one
/// the caller holds already) and the worker restarts when the resolver goes: make one resolver
/// per expansion, so that all its reads share one pause.
class DeviceReferenceResolver : public ReferenceResolver
{
public:
    /// The settings page's value of a setting; invalid when the page has none.
    using SettingLookup = std::function<QVariant(const QByteArray& name)>;

    DeviceReferenceResolver(KivDevice* device, SettingLookup settingValue);
    ~DeviceReferenceResolver() override;

    DeviceReferenceResolver(const DeviceReferenceResolver&) = delete;
    DeviceReferenceResolver& operator=(const DeviceReferenceResolver&) = delete;

    std::optional<Value> information(const QByteArray& key) override;
    std::optional<Value> parameter(const QByteArray& key) override;
    std::optional<Value> setting(const QByteArray& key) override;

private:
    bool isConnected() const;
    /// Stops the measurement worker until the resolver goes, once.
    void pauseMeasurement();

    QPointer<KivDevice> m_device;
    SettingLookup m_settingValue;
    std::unique_ptr<MeasurementLocker> m_locker;
};

#endif
