#include "storage/hysteresisareaparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

QByteArray HysteresisAreaParameterFormatter::format(const Model& model, bool* fits) const
{
    if (!model) {
        return QByteArray(width(), '0');
    }
    QByteArray block;
    writeDelays(&block, model, fits);
    writeExtendedHysteresis(&block, model, fits);
    checkWidth(block, fits);
    return block;
}

bool HysteresisAreaParameterFormatter::parse(const QByteArray& bytes, int& position,
                                             const Model& model) const
{
    if (!model) {
        position += width();
        return false;
    }
    readDelays(bytes, position, model);
    readExtendedHysteresis(bytes, position, model);
    return true;
}

int HysteresisAreaParameterFormatter::type() const
{
    return AreaSensor::HysteresisExtMode;
}

bool HysteresisAreaParameterFormatter::supports(const Model& model) const
{
    return model && (model->contains(kHysteresisType) || model->contains(kHysteresis));
}

int HysteresisAreaParameterFormatter::width() const
{
    return 13;
}
