#include "storage/blacknondetectionparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/areasensor.h"

namespace {

const char* const kMode = "NoBlackDetectionMode";

}  // namespace

QByteArray BlackNonDetectionParameterFormatter::format(const Model& model, bool* fits) const
{
    QByteArray block;
    writeHex(&block, model, kMode, width(), fits);
    return block;
}

bool BlackNonDetectionParameterFormatter::parse(const QByteArray& bytes, int& position,
                                                const Model& model) const
{
    if (!model) {
        position += width();
        return false;
    }
    model->setValue(kMode, readHex(bytes, position, width()));
    return true;
}

int BlackNonDetectionParameterFormatter::type() const
{
    return AreaSensor::BlackNonDetectionMode;
}

bool BlackNonDetectionParameterFormatter::supports(const Model& model) const
{
    return model && model->contains(kMode);
}

int BlackNonDetectionParameterFormatter::width() const
{
    return 2;
}
