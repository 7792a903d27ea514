#include "logfixture.h"

#include <QFile>

#include "logs/kivloghandler.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementresponse.h"

LogFixture::LogFixture() = default;

QString LogFixture::write(const QString& name, const QByteArray& bytes) const
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        return QString();
    }
    return file;
}

QByteArray LogFixture::read(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray LogFixture::header(int mode, int startStep, int endStep)
{
    static const char* const kModes[] = {"",
                                         "GD_Capture_mode",
                                         "GE_Capture_mode",
                                         "HD_Capture_mode",
                                         "HE_Capture_mode",
                                         "MD_Capture_mode",
                                         "ME_Capture_mode",
                                         "ND_Capture_mode",
                                         "NE_Capture_mode"};
    return "[appName]\nSkarnel\n[appVersion]\n3.4.1\n[model]\nQEB-20LX\n[serialNumber]\nH1\n"
           "[startStep]\n" +
           QByteArray::number(startStep) + "\n[endStep]\n" + QByteArray::number(endStep) +
           "\n[frontStep]\n540\n[minDistance]\n23\n[maxDistance]\n60000\n[totalSteps]\n1440\n"
           "[motorSpeed]\n2400\n[scanMsec]\n25\n[captureMode]\n" +
           QByteArray(mode >= 1 && mode <= 8 ? kModes[mode] : "XX_Capture_mode") +
           "\n[areaRecord]\nArea=1\n[settingRecord]\nkey=1\n[areaInputMapRecord]\nMap=00|01\n";
}

QByteArray LogFixture::record(quint64 timestamp, const QByteArray& scanLine,
                              const QByteArray& extra)
{
    return "[timestamp]\n" + QByteArray::number(timestamp) +
           "\n[logtime]\n2024-05-01 10:00:00.000\n[scan]\n" + scanLine +
           "\n[areaNumber]\n1\n[detection]\n0\n[sensorStatus]\n0\n[sensorCount]\n0\n" + extra;
}

void LogFixture::loadSensor(KivInformation& information, int lastStep,
                            const QByteArray& auxiliaryOutputs, int motorSpeed)
{
    QByteArray text =
        "product_name,5=QEB-20LX:serial_number,5=H1234567:first_step,2=0:last_step,2=" +
        QByteArray::number(lastStep, 16) +
        ":front_step,2=21C:num_steps,2=5A0:min_range,2=17:max_range,2=EA60"
        ":motor_speed,1=" +
        QByteArray::number(motorSpeed);
    if (!auxiliaryOutputs.isEmpty()) {
        text += ":auxiliary_outputs,5=" + auxiliaryOutputs;
    }
    information.load(text);
}

bool LogFixture::createLog(KivLogHandler& log, const QString& path, int mode, int lastStep,
                           const QByteArray& auxiliaryOutputs)
{
    KivInformation information;
    loadSensor(information, lastStep, auxiliaryOutputs);
    if (!log.create(path)) {
        return false;
    }
    log.writeSensorInfo(&information);
    log.writeCaptureMode(mode);
    log.setCaptureMode(mode);
    return true;
}

ScanRecord LogFixture::scanRecord(const MeasurementResponse& scan)
{
    ScanRecord record;
    record.distances = scan.ranges();
    record.levels = scan.levels();
    record.timestamp = scan.timestamp / 1000;
    record.areaNumbers = scan.inputs();
    record.detections = scan.detections();
    record.auxiliaries = scan.auxiliaries();
    record.sensorStatus = scan.errorCodes();
    record.sensorCount = scan.slaveCount;
    return record;
}
