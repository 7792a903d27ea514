#include "storage/retroreflectorparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

constexpr int kDelayWidth = 3;
const char* const kRetroMode = "RetroReflectorMode";

}  // namespace

QByteArray RetroReflectorParameterFormatter::format(const Model& model, bool* fits) const
{
    if (!model) {
        return QByteArray();
    }
    QByteArray block;
    writeHex(&block, model, kOnDelay, kDelayWidth, fits);
    writeHex(&block, model, kOffDelay, kDelayWidth, fits);
    writeShortHysteresis(&block, model, fits);
    writeHex(&block, model, kRetroMode, 1, fits);
    checkWidth(block, fits);
    return block;
}

bool RetroReflectorParameterFormatter::parse(const QByteArray& bytes, int& position,
                                             const Model& model) const
{
    if (!model) {
        return false;
    }
    model->setValue(kOnDelay, readHex(bytes, position, kDelayWidth));
    model->setValue(kOffDelay, readHex(bytes, position, kDelayWidth));
    readShortHysteresis(bytes, position, model);
    model->setValue(kRetroMode, readHex(bytes, position, 1));
    return true;
}

int RetroReflectorParameterFormatter::type() const
{
    return AreaSensor::RetroReflectorMode;
}

bool RetroReflectorParameterFormatter::supports(const Model& model) const
{
    return model && model->contains(kRetroMode);
}

int RetroReflectorParameterFormatter::width() const
{
    return 9;
}
