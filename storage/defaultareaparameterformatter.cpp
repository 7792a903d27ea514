#include "storage/defaultareaparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

QByteArray DefaultAreaParameterFormatter::format(const Model& model, bool* fits) const
{
    if (!model) {
        return QByteArray(width(), '0');
    }
    QByteArray block;
    writeDelays(&block, model, fits);
    writeShortHysteresis(&block, model, fits);
    checkWidth(block, fits);
    return block;
}

bool DefaultAreaParameterFormatter::parse(const QByteArray& bytes, int& position,
                                          const Model& model) const
{
    if (!model) {
        position += width();
        return false;
    }
    readDelays(bytes, position, model);
    readShortHysteresis(bytes, position, model);
    return true;
}

int DefaultAreaParameterFormatter::type() const
{
    return AreaSensor::DefaultMode;
}

bool DefaultAreaParameterFormatter::supports(const Model& model) const
{
    return model && supportsShortHysteresis(model);
}

int DefaultAreaParameterFormatter::width() const
{
    return 8;
}
