#include "storage/retroreflectorparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

const char* const kRetroMode = "RetroReflectorMode";

}  // namespace

QByteArray RetroReflectorParameterFormatter::format(const Model& model, bool* fits) const
{
    return formatPlainWith(model, kRetroMode, 1, fits);
}

bool RetroReflectorParameterFormatter::parse(const QByteArray& bytes, int& position,
                                             const Model& model) const
{
    return parsePlainWith(bytes, position, model, kRetroMode, 1);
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
