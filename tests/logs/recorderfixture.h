#ifndef RECORDERFIXTURE_H
#define RECORDERFIXTURE_H

#include <QByteArray>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

#include "logs/logrecorderwidget.h"
#include "platform/diskspacequery.h"
#include "sensor/qzelprotocoltransaction.h"

/// Free space as the test sets it; every path lies on the same disk.
class ScriptedDiskSpace : public DiskSpaceQuery
{
public:
    bool query(const QString& path, DiskSpace* space) const override
    {
        asked << path;
        if (!answers) {
            return false;
        }
        *space = this->space;
        return true;
    }

    /// Plenty: 100 GiB free of 400 GiB.
    DiskSpace space{104857600.0, 419430400.0};
    bool answers = true;
    mutable QStringList asked;
};

/// The recorder's controls, as a user reaches them.
struct RecorderControls
{
    explicit RecorderControls(LogRecorderWidget& recorder)
        : start(recorder.findChild<QPushButton*>(QStringLiteral("recordStartButton")))
        , stop(recorder.findChild<QPushButton*>(QStringLiteral("recordStopButton")))
        , limit(recorder.findChild<QSpinBox*>(QStringLiteral("recordLimitBox")))
    {}

    bool isIdle() const { return start->isEnabled() && !stop->isEnabled() && limit->isEnabled(); }

    QPushButton* start;
    QPushButton* stop;
    QSpinBox* limit;
};

/// A reply the sensor sent, given another time stamp (and, for a variable-area reply, another
/// step, which tells the replies apart once written).
inline QZelProtocolTransaction restamped(QZelProtocolTransaction reply, quint64 timestamp,
                                         int step = -1)
{
    QList<QByteArray> fields = reply.data.split(':');
    fields[0] = QByteArray::number(timestamp, 16).toUpper().rightJustified(8, '0');
    if (step >= 0 && fields.size() > 2) {
        fields[2] = QByteArray::number(step, 16).toUpper().rightJustified(3, '0');
    }
    reply.data = fields.join(':');
    return reply;
}

#endif
