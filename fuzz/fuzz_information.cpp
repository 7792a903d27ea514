// Arbitrary information lists: parse, then read every item and every typed getter.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sensor/kivinformation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static KivInformation info;
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    info.load(text);
    if (info.records().join(':') != text) {
        __builtin_trap();
    }
    const int count = info.size();
    for (int i = 0; i < count; ++i) {
        const QByteArray key = info.keyAt(i);
        if (info.indexOf(key) != i) {
            __builtin_trap();
        }
        info.typedValueAt(i);
        info.typedValue(key);
    }
    info.at(count);
    info.frontStep();
    info.totalSteps();
    info.stepsCount();
    info.areaStepsCount();
    info.maxRange();
    info.minRange();
    info.areaMaxRange();
    info.inputCount();
    info.outputDemoArea();
    info.serialNumber();
    info.supportsVariableArea();
    info.supportsMasterSlave();
    info.hasClock();
    capitalizeWords(QString::fromLatin1(text), true);
    capitalizeWords(QString::fromLatin1(text), false);
    return 0;
}
