#ifndef LOGFIXTURE_H
#define LOGFIXTURE_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "logs/logrecord.h"
#include "logs/scanrecord.h"

class KivInformation;
class KivLogHandler;
class MeasurementResponse;

/// A temporary folder for the logs of one test, with helpers that write log texts into it.
class LogFixture
{
public:
    LogFixture();

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    /// Writes `bytes` to the file `name` and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    static QByteArray read(const QString& path);

    /// The header of a log as the sensor writes it, with the geometry of steps `startStep` to
    /// `endStep`, capture mode `mode` and a project.
    static QByteArray header(int mode, int startStep, int endStep);
    /// One record of a log as text, with a fixed log time.
    static QByteArray record(quint64 timestamp, const QByteArray& scanLine,
                             const QByteArray& extra = QByteArray());

    /// An information table of a sensor measuring steps 0 to `lastStep`.
    static void loadSensor(KivInformation& information, int lastStep,
                           const QByteArray& auxiliaryOutputs = QByteArray(),
                           int motorSpeed = 2400);
    /// A decoded scan as the recorder logs it (time stamp in milliseconds), without
    /// variable-area data.
    static ScanRecord scanRecord(const MeasurementResponse& scan);
    /// Creates a log of such a sensor in `path` with its sensor entries and capture mode `mode`.
    static bool createLog(KivLogHandler& log, const QString& path, int mode, int lastStep,
                          const QByteArray& auxiliaryOutputs = QByteArray());

private:
    QTemporaryDir m_dir;
};

#endif
