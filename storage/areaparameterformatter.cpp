#include "storage/areaparameterformatter.h"

#include "framework/parametersmodel.h"
#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"

namespace {

constexpr int kDelayWidth = 3;
constexpr int kShortHysteresisWidth = 2;
constexpr int kExtendedValueWidth = 3;
// The extended hysteresis always carries two values; a single one is followed by zeros.
constexpr int kExtendedValueCount = 2;

void clear(bool* fits)
{
    if (fits) {
        *fits = false;
    }
}

bool isList(const QVariant& value)
{
    return value.type() == QVariant::List || value.type() == QVariant::StringList;
}

}  // namespace

const char* const AreaParameterFormatter::kOnDelay = "OnDelay";
const char* const AreaParameterFormatter::kOffDelay = "OffDelay";
const char* const AreaParameterFormatter::kHysteresis = "Hysteresis";
const char* const AreaParameterFormatter::kHysteresisType = "HysteresisType";
const char* const AreaParameterFormatter::kPercentKind = "%";

AreaParameterFormatter::~AreaParameterFormatter() = default;

void AreaParameterFormatter::writeField(QByteArray* block, const QVariant& value, int type,
                                        int width, bool* fits)
{
    if (!valueFitsField(value, type, width)) {
        clear(fits);
    }
    block->append(encodeValueField(value, type, width));
}

void AreaParameterFormatter::writeHex(QByteArray* block, const Model& model, const char* key,
                                      int width, bool* fits)
{
    const QVariant value = model && model->contains(key) ? model->value(key) : QVariant(0);
    writeField(block, value, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, width, fits);
}

void AreaParameterFormatter::writeBinary(QByteArray* block, const Model& model, const char* key,
                                         bool* fits)
{
    const QVariant value = model && model->contains(key) ? model->value(key) : QVariant(0);
    writeField(block, value, KivParameter::BINARY_TYPE, 1, fits);
}

QVariant AreaParameterFormatter::readHex(const QByteArray& bytes, int& position, int width)
{
    // At most three hexadecimal digits: always an int.
    return QVariant(
        int(decodeValueField(bytes, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, position, width)
                .toULongLong()));
}

QVariant AreaParameterFormatter::readBinary(const QByteArray& bytes, int& position)
{
    return QVariant(
        int(decodeValueField(bytes, KivParameter::BINARY_TYPE, position, 1).toULongLong()));
}

void AreaParameterFormatter::writeDelays(QByteArray* block, const Model& model, bool* fits)
{
    writeHex(block, model, kOnDelay, kDelayWidth, fits);
    writeHex(block, model, kOffDelay, kDelayWidth, fits);
}

void AreaParameterFormatter::readDelays(const QByteArray& bytes, int& position, const Model& model)
{
    model->setValue(kOnDelay, readHex(bytes, position, kDelayWidth));
    model->setValue(kOffDelay, readHex(bytes, position, kDelayWidth));
}

void AreaParameterFormatter::writeShortHysteresis(QByteArray* block, const Model& model, bool* fits)
{
    if (!model) {
        block->append(QByteArray(kShortHysteresisWidth, '0'));
        return;
    }
    if (model->contains(kHysteresis)) {
        writeHex(block, model, kHysteresis, kShortHysteresisWidth, fits);
        return;
    }
    if (model->contains(kHysteresisType) &&
        model->value(kHysteresisType).toString() == QLatin1String(kPercentKind)) {
        writeField(block, model->valueForField(kHysteresisType),
                   KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kShortHysteresisWidth, fits);
        return;
    }
    block->append(QByteArray(kShortHysteresisWidth, '0'));
    model->setValueWithField(kHysteresisType, QString::fromLatin1(kPercentKind), 0);
}

void AreaParameterFormatter::readShortHysteresis(const QByteArray& bytes, int& position,
                                                 const Model& model)
{
    const QVariant value = readHex(bytes, position, kShortHysteresisWidth);
    if (model->contains(kHysteresis)) {
        model->setValue(kHysteresis, value);
    } else if (model->contains(kHysteresisType)) {
        model->setValueWithField(kHysteresisType, QString::fromLatin1(kPercentKind), value);
    }
}

bool AreaParameterFormatter::supportsShortHysteresis(const Model& model)
{
    if (model->contains(kHysteresis) || !model->contains(kHysteresisType)) {
        return true;
    }
    return model->value(kHysteresisType).toString() == QLatin1String(kPercentKind);
}

void AreaParameterFormatter::writeExtendedHysteresis(QByteArray* block, const Model& model,
                                                     bool* fits)
{
    const int start = block->size();
    if (model && model->contains(kHysteresisType)) {
        const QByteArray kind = model->value(kHysteresisType).toString().toLatin1();
        // The kind is one character on the sensor; anything else shifts every later field.
        if (kind.size() != 1) {
            clear(fits);
        }
        block->append(kind);
        const QVariant field = model->valueForField(kHysteresisType);
        if (isList(field)) {
            const QVariantList values = field.toList();
            if (values.size() != kExtendedValueCount) {
                clear(fits);
            }
            for (const QVariant& value : values) {
                writeField(block, value, KivParameter::UNSIGNED_HEXADECIMAL_TYPE,
                           kExtendedValueWidth, fits);
            }
        } else {
            writeField(block, field, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kExtendedValueWidth,
                       fits);
            block->append(QByteArray(kExtendedValueWidth, '0'));
        }
    } else if (model && model->contains(kHysteresis)) {
        block->append(kPercentKind);
        writeHex(block, model, kHysteresis, kExtendedValueWidth, fits);
        block->append(QByteArray(kExtendedValueWidth, '0'));
    } else {
        // Without either key the field still has to be there: the sensor's default, no
        // hysteresis in percent.
        block->append(kPercentKind);
        block->append(QByteArray(kExtendedValueWidth * kExtendedValueCount, '0'));
    }
    if (block->size() - start != 1 + kExtendedValueWidth * kExtendedValueCount) {
        clear(fits);
    }
}

void AreaParameterFormatter::readExtendedHysteresis(const QByteArray& bytes, int& position,
                                                    const Model& model)
{
    const QByteArray kind =
        decodeValueField(bytes, KivParameter::ASCII_STRING_TYPE, position, 1).toByteArray();
    if (!model->contains(kHysteresisType) && model->contains(kHysteresis)) {
        // Written from the plain value, read back into it: otherwise the model kept whatever
        // it held before and passed it off as the sensor's.
        model->setValue(kHysteresis, readHex(bytes, position, kExtendedValueWidth));
        readHex(bytes, position, kExtendedValueWidth);
        return;
    }
    model->setValue(kHysteresisType, QString::fromLatin1(kind));
    const QVariant field = model->valueForField(kHysteresisType);
    if (isList(field)) {
        QVariantList values;
        const int count = field.toList().size();
        for (int i = 0; i < count; ++i) {
            values.append(readHex(bytes, position, kExtendedValueWidth));
        }
        model->setValueForField(kHysteresisType, values);
        return;
    }
    model->setValueForField(kHysteresisType, readHex(bytes, position, kExtendedValueWidth));
    readHex(bytes, position, kExtendedValueWidth);
}

void AreaParameterFormatter::checkWidth(const QByteArray& block, bool* fits) const
{
    if (block.size() != width()) {
        clear(fits);
    }
}

QByteArray AreaParameterFormatter::formatPlainWith(const Model& model, const char* key,
                                                   int keyWidth, bool* fits) const
{
    if (!model) {
        return QByteArray();
    }
    QByteArray block;
    writeDelays(&block, model, fits);
    writeShortHysteresis(&block, model, fits);
    writeHex(&block, model, key, keyWidth, fits);
    checkWidth(block, fits);
    return block;
}

bool AreaParameterFormatter::parsePlainWith(const QByteArray& bytes, int& position,
                                            const Model& model, const char* key, int keyWidth)
{
    if (!model) {
        return false;
    }
    readDelays(bytes, position, model);
    readShortHysteresis(bytes, position, model);
    model->setValue(key, readHex(bytes, position, keyWidth));
    return true;
}
