// Arbitrary variable-area replies: decode and place the point.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sensor/variablearearesponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const VariableAreaResponse r(text, Converter(270, 720, 0, 540, 0, 6000, 6000));
    if (!r.valid && (r.present || r.timestamp != 0 || r.stepNumber != 0 || r.distance != 0)) {
        __builtin_trap();
    }
    r.position(0, QPointF(0, 0), -1);
    r.position(1, QPointF(5, 5), 100);
    return 0;
}
