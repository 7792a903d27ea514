#include "storage/rainfilterareaparametterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

constexpr int kTwoDigits = 2;
const char* const kRainFilter = "RainFilter";

}  // namespace

QByteArray RainFilterAreaParametterFormatter::format(const Model& model, bool* fits) const
{
    QByteArray block;
    writeDelays(&block, model, fits);
    // Only the plain hysteresis value: this layout has no room for a hysteresis kind.
    writeHex(&block, model, kHysteresis, kTwoDigits, fits);
    writeHex(&block, model, kRainFilter, kTwoDigits, fits);
    return block;
}

bool RainFilterAreaParametterFormatter::parse(const QByteArray& bytes, int& position,
                                              const Model& model) const
{
    if (!model) {
        position += width();
        return false;
    }
    readDelays(bytes, position, model);
    // The sensor's hysteresis digits are not taken back: the model keeps its own value.
    position += kTwoDigits;
    model->setValue(kRainFilter, readHex(bytes, position, kTwoDigits));
    return true;
}

int RainFilterAreaParametterFormatter::type() const
{
    return AreaSensor::RainFilterMode;
}

bool RainFilterAreaParametterFormatter::supports(const Model& model) const
{
    return model && model->contains(kRainFilter);
}

int RainFilterAreaParametterFormatter::width() const
{
    return 10;
}
