#include "storage/regionminwidthparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

constexpr int kDelayWidth = 3;
constexpr int kMinimumWidthWidth = 3;
const char* const kMinimumWidth = "MinimumWidth";

}  // namespace

QByteArray RegionMinWidthParameterFormatter::format(const Model& model, bool* fits) const
{
    if (!model) {
        return QByteArray();
    }
    QByteArray block;
    writeHex(&block, model, kOnDelay, kDelayWidth, fits);
    writeHex(&block, model, kOffDelay, kDelayWidth, fits);
    writeShortHysteresis(&block, model, fits);
    writeHex(&block, model, kMinimumWidth, kMinimumWidthWidth, fits);
    checkWidth(block, fits);
    return block;
}

bool RegionMinWidthParameterFormatter::parse(const QByteArray& bytes, int& position,
                                             const Model& model) const
{
    if (!model) {
        return false;
    }
    model->setValue(kOnDelay, readHex(bytes, position, kDelayWidth));
    model->setValue(kOffDelay, readHex(bytes, position, kDelayWidth));
    readShortHysteresis(bytes, position, model);
    model->setValue(kMinimumWidth, readHex(bytes, position, kMinimumWidthWidth));
    return true;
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
