#ifndef VARIABLEAREARESPONSE_H
#define VARIABLEAREARESPONSE_H

#include <QByteArray>
#include <QMetaType>
#include <QPointF>

#include "sensor/converter.h"

/// One decoded variable-area reply: a measured point (step, distance, intensity) with the
/// position line drawn across the forward axis and its offset.
class VariableAreaResponse
{
public:
    /// An empty, invalid response with the all-zero geometry.
    VariableAreaResponse();
    explicit VariableAreaResponse(const Converter& converter);
    /// Decodes the data field of a variable-area reply.
    VariableAreaResponse(const QByteArray& data, const Converter& converter);
    VariableAreaResponse(const VariableAreaResponse&) = default;
    VariableAreaResponse& operator=(const VariableAreaResponse&) = default;
    virtual ~VariableAreaResponse();

    /// The measured point in the sensor's plane.
    QPointF position(double rotation, const QPointF& origin, int limit) const;

    Converter converter;
    /// Same unit as the scans' time stamps.
    quint64 timestamp = 0;
    /// Whether the reply carries values at all; they are shown only then.
    bool present = false;
    int stepNumber = 0;
    /// Millimetres.
    int distance = 0;
    int intensity = 0;
    /// Millimetres along the forward axis.
    int linePosition = 0;
    /// The second line lies at linePosition - lineOffset.
    int lineOffset = 0;
    /// True when the reply was long enough to decode.
    bool valid = false;
};

Q_DECLARE_METATYPE(VariableAreaResponse)

/// Registers the response under "VariableAreaResponse" once and returns its meta-type id.
int registerVariableAreaResponseMetaType();

[[maybe_unused]] static const int kVariableAreaResponseMetaTypeId =
    registerVariableAreaResponseMetaType();

#endif
