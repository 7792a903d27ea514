#ifndef MEASUREMENTRESPONSE_H
#define MEASUREMENTRESPONSE_H

#include <QByteArray>
#include <QMetaType>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

#include "sensor/converter.h"
#include "sensor/kivinformation.h"

/// One decoded scan: the sensor's time stamp, the inputs and outputs of the sensor and of its
/// slave units, and the distance (and, when asked for, the reflection level) of every step.
class MeasurementResponse
{
public:
    // The measurement type flags the scan was requested with.
    static constexpr int kRangeType = 1;
    static constexpr int kLevelType = 2;
    static constexpr int kMasterSlaveType = 4;
    static constexpr int kRangeLevelType = kRangeType | kLevelType;

    /// An empty, invalid response without information table.
    MeasurementResponse();
    MeasurementResponse(const Converter& converter, KivInformation* information);
    /// Decodes the data field of a scan reply requested with `types`. The information table
    /// gives the range resolution and the auxiliary outputs; without one they are 1 and none.
    MeasurementResponse(const QByteArray& data, int types, KivInformation* information,
                        const Converter& converter);
    MeasurementResponse(const MeasurementResponse&) = default;
    MeasurementResponse& operator=(const MeasurementResponse&) = default;
    virtual ~MeasurementResponse();

    QVector<int> ranges() const { return m_ranges; }
    QVector<int> levels() const { return m_levels; }
    QVector<int> inputs() const { return m_inputs; }
    QVector<int> detections() const { return m_detections; }
    QVector<int> auxiliaries() const { return m_auxiliaries; }
    QVector<int> errorCodes() const { return m_errorCodes; }
    void setRanges(const QVector<int>& ranges) { m_ranges = ranges; }
    void setLevels(const QVector<int>& levels) { m_levels = levels; }
    void setInputs(const QVector<int>& inputs) { m_inputs = inputs; }
    void setDetections(const QVector<int>& detections) { m_detections = detections; }
    void setAuxiliaries(const QVector<int>& auxiliaries) { m_auxiliaries = auxiliaries; }
    void setErrorCodes(const QVector<int>& errorCodes) { m_errorCodes = errorCodes; }

    /// One point per range, element i at step i, less `offset` millimetres; all (0, 0) unless
    /// the response is valid and the converter has a geometry.
    QVector<QPointF> rangePoints(double rotation, const QPointF& origin, int limit,
                                 int offset) const;
    /// One point per level, placed like the ranges.
    QVector<QPointF> levelPoints(double rotation, const QPointF& origin, int limit) const;
    /// The same points written into `points`, which keeps its storage when it is not shared:
    /// a plot that draws every scan needs no new buffer per scan.
    void rangePoints(QVector<QPointF>* points, double rotation, const QPointF& origin, int limit,
                     int offset) const;
    void levelPoints(QVector<QPointF>* points, double rotation, const QPointF& origin,
                     int limit) const;

    /// Microseconds.
    quint64 timestamp = 0;
    int slaveCount = 0;
    /// Filled by the log player only.
    QString timeText;
    bool valid = false;
    /// Empty or "Unknown format".
    QString errorText;
    Converter converter;
    QPointer<KivInformation> information;
    int types = kRangeLevelType;

private:
    void decode(const QByteArray& data, int rangeResolution, int auxiliaryOutputCount);
    void points(QVector<QPointF>* result, const QVector<int>& values, double rotation,
                const QPointF& origin, int limit, int offset) const;

    QVector<int> m_inputs;
    QVector<int> m_detections;
    QVector<int> m_auxiliaries;
    QVector<int> m_errorCodes;
    QVector<int> m_ranges;
    QVector<int> m_levels;
};

Q_DECLARE_METATYPE(MeasurementResponse)

/// Registers the response under "MeasurementResponse" once and returns its meta-type id.
int registerMeasurementResponseMetaType();

// Decoded scans travel between threads in queued signals; the name must be known before then.
[[maybe_unused]] static const int kMeasurementResponseMetaTypeId =
    registerMeasurementResponseMetaType();

#endif
