#include "platform/serialdevicerecord.h"

#include <QSerialPortInfo>

#include <dirent.h>
#include <sys/stat.h>

QByteArray usbHardwareId(quint16 vendorId, quint16 productId)
{
    return QByteArray("USB\\VID_") +
           QByteArray::number(vendorId, 16).toUpper().rightJustified(4, '0') + "&PID_" +
           QByteArray::number(productId, 16).toUpper().rightJustified(4, '0');
}

QVector<SerialDeviceRecord> presentSerialDevices()
{
    return serialDeviceRecords(QSerialPortInfo::availablePorts());
}

QVector<SerialDeviceRecord> serialDeviceRecords(const QList<QSerialPortInfo>& ports)
{
    QVector<SerialDeviceRecord> records;
    for (const QSerialPortInfo& info : ports) {
        SerialDeviceRecord record;
        record.portName = info.portName().toLocal8Bit();
        const QString description =
            info.description().isEmpty() ? QStringLiteral("Serial Port") : info.description();
        record.friendlyName = description.toLocal8Bit() + " (" + record.portName + ")";
        record.description = info.description();
        record.manufacturer = info.manufacturer();
        if (info.hasVendorIdentifier()) {
            record.hardwareId = usbHardwareId(info.vendorIdentifier(), info.productIdentifier());
        }
        records.append(record);
    }
    return records;
}

QByteArray serialDeviceFingerprint()
{
    QByteArray print;
    // The terminal devices the kernel has, by name: the kernel's device folders keep no times
    // that follow what they hold.
    if (DIR* folder = opendir("/sys/class/tty")) {
        while (const dirent* entry = readdir(folder)) {
            print += entry->d_name;
            print += '/';
        }
        closedir(folder);
    }
    // The device nodes and the device manager's records of each device (a port's description
    // and maker come from there, after its node): these folders' times move with every entry
    // that comes, goes or is written anew.
    for (const char* path : {"/dev", "/dev/serial/by-id", "/run/udev/data"}) {
        struct stat folder
        {};
        if (stat(path, &folder) == 0) {
            print += QByteArray::number(qint64(folder.st_ino)) + ':' +
                     QByteArray::number(qint64(folder.st_mtim.tv_sec)) + '.' +
                     QByteArray::number(qint64(folder.st_mtim.tv_nsec));
        }
        print += '|';
    }
    return print;
}
