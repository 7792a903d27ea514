// The range, intensity and J correction tables.
#include "sensor/kivdevice.h"
#include "sensor/sensorlogging.h"
#include "sensor/valuefieldcodec.h"

namespace {

constexpr int kEntryWidth = 4;

// Any mode other than the range table selects the intensity table.
QByteArray tableCommand(AreaSensor::CompansationTableMode mode, char operation)
{
    return QByteArray(1, mode == AreaSensor::COMPANSATIONRANGE_MODE ? 'N' : 'V') + operation;
}

}  // namespace

bool KivDevice::encodeTableEntry(int entry, QByteArray* field)
{
    const int type = KivParameter::UNSIGNED_HEXADECIMAL_TYPE;
    // Cut to four digits, a larger entry number would read or overwrite another entry.
    if (!valueFitsField(entry, type, kEntryWidth)) {
        const QString text = QStringLiteral("Parameter badly formatted");
        qCCritical(lcSensor).noquote() << text << entry;
        fail(text);
        return false;
    }
    *field = encodeValueField(entry, type, kEntryWidth);
    return true;
}

QByteArray KivDevice::tableStatus(const QByteArray& command, bool keepStatus)
{
    const QZelProtocolTransaction reply = transact(request(command), m_timeout);
    if (reply.status == "00") {
        return reply.data;
    }
    if (keepStatus) {
        setLastStatus(reply.status);
    }
    fail(QString::fromLatin1(command) + QStringLiteral(" command status is abnormal: ") +
         QString::fromLatin1(reply.status));
    return QByteArray();
}

QByteArray KivDevice::readTableEntry(const QByteArray& command, int entry, bool keepStatus)
{
    QByteArray field;
    if (!encodeTableEntry(entry, &field)) {
        return QByteArray();
    }
    const QZelProtocolTransaction reply = transact(request(command, field), m_timeout);
    if (reply.status == "00") {
        return reply.data;
    }
    if (keepStatus) {
        setLastStatus(reply.status);
    }
    // Kept as users know the message: "for entry:" follows the status without a space.
    fail(QString::fromLatin1(command) + QStringLiteral(" command status is abnormal: ") +
         QString::fromLatin1(reply.status) + QStringLiteral("for entry: ") +
         QString::fromLatin1(field));
    return QByteArray();
}

bool KivDevice::writeTableEntry(const QByteArray& command, int entry, const QByteArray& value)
{
    QByteArray field;
    if (!encodeTableEntry(entry, &field)) {
        return false;
    }
    const QZelProtocolTransaction reply =
        transact(request(command, field + ':' + value), m_timeout);
    if (reply.status == "00") {
        return true;
    }
    failWithStatusText(command, reply.status);
    return false;
}

QByteArray KivDevice::correctionTableStatus(AreaSensor::CompansationTableMode mode)
{
    return tableStatus(tableCommand(mode, 'S'), true);
}

QByteArray KivDevice::readCorrectionTableEntry(int entry, AreaSensor::CompansationTableMode mode)
{
    return readTableEntry(tableCommand(mode, 'R'), entry, true);
}

bool KivDevice::writeCorrectionTableEntry(int entry, QByteArray value,
                                          AreaSensor::CompansationTableMode mode)
{
    return writeTableEntry(tableCommand(mode, 'W'), entry, value);
}

QByteArray KivDevice::jTableStatus()
{
    return tableStatus("JS", false);
}

QByteArray KivDevice::readJTableEntry(int entry)
{
    return readTableEntry("JR", entry, false);
}

bool KivDevice::writeJTableEntry(int entry, QByteArray value)
{
    return writeTableEntry("JW", entry, value);
}
