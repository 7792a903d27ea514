// Arbitrary parameter lists: parse, decode a field for every key, and check that every value the
// fit test accepts comes back unchanged from its field.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static KivParameter table;
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    table.load(text);
    if (table.records().join(':') != text) {
        __builtin_trap();
    }
    const QList<QByteArray> keys = table.keys();
    for (int i = 0; i < keys.size(); ++i) {
        const QByteArray& key = keys.at(i);
        if (!table.has(key, table.accessLevel(key)) || table.keyAt(i) != key) {
            __builtin_trap();
        }
        // The key text itself doubles as a raw field of odd content.
        const QVariant value = table.decodeValue(key, key + text.left(64));
        const int type = table.type(key);
        const int width = qBound(0, table.length(key), 32);
        if (valueFitsField(value, type, width)) {
            const QByteArray field = encodeValueField(value, type, width);
            int p = 0;
            const QVariant back = decodeValueField(field, type, p, width);
            const bool same = type == KivParameter::ASCII_STRING_TYPE
                                  ? back.toByteArray() == value.toByteArray()
                                  : back.toLongLong() == value.toLongLong();
            if (!same) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
