// Arbitrary parameter descriptions (an area's or a region's, from a sensor profile) loaded into
// the parameter model. A description of a few bytes may ask for billions of allowed values; the
// model must answer from the rules, not by listing them. Every value the model then holds must
// be allowed (or be the default), and its text form must give the same values back.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "descriptioninput.h"
#include "framework/parameterscontent.h"
#include "framework/parametersmodel.h"

namespace {

// What the text form cannot carry by design: it trims keys and values, splits at "=" and
// joins list elements with ",", and an old hysteresis text is translated on reading.
bool carriedByText(const QString& key, const QVariant& value)
{
    if (key.isEmpty() || key.trimmed() != key || key.contains(QLatin1Char('=')) ||
        key == QLatin1String("Hysteresis")) {
        return false;
    }
    const QString text = ParametersContent::valueText(value);
    if (text.isEmpty() || text.trimmed() != text || text.contains(QLatin1Char('='))) {
        return false;
    }
    const QVariantList elements = value.toList();
    for (const QVariant& element : elements) {
        const QString part = ParametersContent::valueText(element);
        if (part.isEmpty() || part.trimmed() != part || part.contains(QLatin1Char(','))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Qt is built without frame pointers: only the slow unwinder sees far enough into Qt for the
// suppression of its JSON parser's own leak (a repeated key) to match.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QJsonArray description = descriptionInput(data, size);

    ParametersModel model;
    model.setModel(description);
    const QStringList keys = model.keys();

    // Candidates: the edges of int, small numbers, the numbers the input's last bytes spell.
    QList<QVariant> candidates = {0,
                                  1,
                                  -1,
                                  2,
                                  100,
                                  std::numeric_limits<int>::max(),
                                  std::numeric_limits<int>::min(),
                                  3.0,
                                  QStringLiteral("a")};
    for (int i = 0; i + 4 <= bytes.size() && candidates.size() < 16; i += 4) {
        int number = 0;
        memcpy(&number, bytes.constData() + bytes.size() - 4 - i, sizeof number);
        candidates.append(number);
    }
    for (const QString& key : keys) {
        // Values of the default's own type: the text form reads a value back as that type,
        // as a profile gives its choices.
        const int type = model.defaultValue(key).userType();
        for (QVariant candidate : qAsConst(candidates)) {
            if (!candidate.convert(type)) {
                continue;
            }
            model.setValue(key, candidate);
        }
    }

    bool roundTrips = true;
    for (const QString& key : keys) {
        const QVariant value = model.value(key);
        if (value != model.defaultValue(key) && !model.isValid(key, value)) {
            __builtin_trap();
        }
        roundTrips = roundTrips && carriedByText(key, value);
    }
    // A key given twice keeps one value for both lines, so a copy reads it back the same.
    ParametersModel copy;
    copy.setModel(model.model());
    copy.setContent(model.content());
    if (roundTrips) {
        for (const QString& key : keys) {
            if (copy.value(key) != model.value(key)) {
                __builtin_trap();
            }
        }
        if (copy.content() != model.content()) {
            __builtin_trap();
        }
    }
    copy = model;
    if (copy.content() != model.content()) {
        __builtin_trap();
    }
    model.reset();
    if (!model.isDefault()) {
        __builtin_trap();
    }
    return 0;
}
