#include "storage/variableareaparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

const char* const kSwitches[] = {"VariableAreaMode", "OutputSelectionMode",
                                 "NonDetectionOutputMode"};

}  // namespace

QByteArray VariableAreaParameterFormatter::format(const Model& model, bool* fits) const
{
    if (!model) {
        return QByteArray();
    }
    QByteArray block;
    writeDelays(&block, model, fits);
    writeExtendedHysteresis(&block, model, fits);
    for (const char* key : kSwitches) {
        writeBinary(&block, model, key, fits);
    }
    checkWidth(block, fits);
    return block;
}

bool VariableAreaParameterFormatter::parse(const QByteArray& bytes, int& position,
                                           const Model& model) const
{
    if (!model) {
        return false;
    }
    readDelays(bytes, position, model);
    readExtendedHysteresis(bytes, position, model);
    for (const char* key : kSwitches) {
        model->setValue(key, readBinary(bytes, position));
    }
    return true;
}

int VariableAreaParameterFormatter::type() const
{
    return AreaSensor::VariableAreaMode;
}

int VariableAreaParameterFormatter::width() const
{
    return 16;
}
