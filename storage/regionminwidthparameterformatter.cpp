#include "storage/regionminwidthparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

constexpr int kMinimumWidthWidth = 3;
const char* const kMinimumWidth = "MinimumWidth";

}  // namespace

QByteArray RegionMinWidthParameterFormatter::format(const Model& model, bool* fits) const
{
    return formatPlainWith(model, kMinimumWidth, kMinimumWidthWidth, fits);
}

bool RegionMinWidthParameterFormatter::parse(const QByteArray& bytes, int& position,
                                             const Model& model) const
{
    return parsePlainWith(bytes, position, model, kMinimumWidth, kMinimumWidthWidth);
}

int RegionMinWidthParameterFormatter::type() const
{
    return AreaSensor::RegionMinWidthMode;
}

bool RegionMinWidthParameterFormatter::supports(const Model& model) const
{
    return model && model->contains(kMinimumWidth);
}

int RegionMinWidthParameterFormatter::width() const
{
    return 11;
}
