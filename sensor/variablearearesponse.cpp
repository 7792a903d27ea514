#include "sensor/variablearearesponse.h"

#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"

namespace {

int readHex(const QByteArray& data, int& position, int width)
{
    return int(decodeValueField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, position, width)
                   .toULongLong());
}

}  // namespace

VariableAreaResponse::VariableAreaResponse() = default;

VariableAreaResponse::VariableAreaResponse(const Converter& converter)
    : converter(converter)
{}

VariableAreaResponse::VariableAreaResponse(const QByteArray& data, const Converter& converter)
    : converter(converter)
{
    if (data.size() < 25) {
        return;
    }
    valid = true;
    int p = 0;
    const int colon = data.indexOf(':');
    if (colon >= 0) {
        timestamp =
            decodeValueField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, p, colon).toULongLong();
        ++p;
    }
    present = decodeValueField(data, KivParameter::BINARY_TYPE, p, 1).toULongLong() != 0;
    // Every later field follows one separator character, read past unseen.
    ++p;
    stepNumber = readHex(data, p, 3);
    ++p;
    distance = readHex(data, p, 4);
    ++p;
    intensity = readHex(data, p, 4);
    ++p;
    linePosition = readHex(data, p, 4);
    ++p;
    lineOffset = readHex(data, p, 4);
}

VariableAreaResponse::~VariableAreaResponse() = default;

QPointF VariableAreaResponse::position(double rotation, const QPointF& origin, int limit) const
{
    return converter.toPoint(stepNumber, distance, rotation, origin, limit);
}

int registerVariableAreaResponseMetaType()
{
    static const int id = qRegisterMetaType<VariableAreaResponse>("VariableAreaResponse");
    return id;
}
