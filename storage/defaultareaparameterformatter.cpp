#include "storage/defaultareaparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

constexpr int kDelayWidth = 3;

}  // namespace

QByteArray DefaultAreaParameterFormatter::format(const Model& model, bool* fits) const
{
    if (!model) {
        return QByteArray(width(), '0');
    }
    QByteArray block;
    writeHex(&block, model, kOnDelay, kDelayWidth, fits);
    writeHex(&block, model, kOffDelay, kDelayWidth, fits);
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
    model->setValue(kOnDelay, readHex(bytes, position, kDelayWidth));
    model->setValue(kOffDelay, readHex(bytes, position, kDelayWidth));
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
