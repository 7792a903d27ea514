#ifndef SENSORINFORMATION_H
#define SENSORINFORMATION_H

#include "framework/skarnelplugin.h"

/// The connected sensor's identity, versions and counters.
class SensorInformation : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit SensorInformation(QWidget* parent = nullptr);

    QString title() const override;
};

#endif
