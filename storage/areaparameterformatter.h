#ifndef AREAPARAMETERFORMATTER_H
#define AREAPARAMETERFORMATTER_H

#include <QByteArray>
#include <QSharedPointer>
#include <QVariant>

class ParametersModel;

/// The codec of one parameter block of a region packet: which parameters the block carries,
/// in which order and how wide, for one kind of sensor.
class AreaParameterFormatter
{
public:
    using Model = QSharedPointer<ParametersModel>;

    virtual ~AreaParameterFormatter();

    /// The block for the model (null: no model).
    QByteArray format(const Model& model) const { return format(model, nullptr); }
    /// As above; `fits`, when given, turns false when a value did not fit its field and was
    /// cut, or the block came out of another width than the layout's: the sensor would read
    /// something else than the model holds.
    virtual QByteArray format(const Model& model, bool* fits) const = 0;
    /// Reads the block at `position` into the model and moves `position` past it.
    virtual bool parse(const QByteArray& bytes, int& position, const Model& model) const = 0;
    /// The sensor's region reception mode this layout belongs to.
    virtual int type() const = 0;
    /// Whether the model's current settings can be written in this layout without loss.
    virtual bool supports(const Model& model) const = 0;
    /// The block's width in characters.
    virtual int width() const = 0;

protected:
    static const char* const kOnDelay;
    static const char* const kOffDelay;
    static const char* const kHysteresis;
    static const char* const kHysteresisType;
    static const char* const kPercentKind;

    /// Appends the field; clears `fits` when the value does not fit it.
    static void writeField(QByteArray* block, const QVariant& value, int type, int width,
                           bool* fits);
    /// Appends the model's value of `key` as hexadecimal, or 0 when the model lacks the key.
    static void writeHex(QByteArray* block, const Model& model, const char* key, int width,
                         bool* fits);
    static void writeBinary(QByteArray* block, const Model& model, const char* key, bool* fits);
    static QVariant readHex(const QByteArray& bytes, int& position, int width);
    static QVariant readBinary(const QByteArray& bytes, int& position);

    /// The on and off delays every layout begins with.
    static void writeDelays(QByteArray* block, const Model& model, bool* fits);
    static void readDelays(const QByteArray& bytes, int& position, const Model& model);

    /// The two hysteresis digits of the plain layouts; a kind other than "%" is reverted to
    /// "%" with 0 in the model, as the sensor cannot hold it.
    static void writeShortHysteresis(QByteArray* block, const Model& model, bool* fits);
    static void readShortHysteresis(const QByteArray& bytes, int& position, const Model& model);
    static bool supportsShortHysteresis(const Model& model);

    /// The hysteresis kind and its two three-digit values of the extended layouts.
    static void writeExtendedHysteresis(QByteArray* block, const Model& model, bool* fits);
    static void readExtendedHysteresis(const QByteArray& bytes, int& position, const Model& model);

    /// Clears `fits` unless the block has the layout's width.
    void checkWidth(const QByteArray& block, bool* fits) const;

    /// The plain layout followed by the one setting `key`, `keyWidth` digits wide: the block of
    /// the modes that add a single setting. No model gives an empty block and reads nothing.
    QByteArray formatPlainWith(const Model& model, const char* key, int keyWidth, bool* fits) const;
    static bool parsePlainWith(const QByteArray& bytes, int& position, const Model& model,
                               const char* key, int keyWidth);
};

#endif
