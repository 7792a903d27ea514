// What the emulated sensor stores: region packets, the area input map, its internal log and
// the correction tables.
#include "emulatedsensor.h"

namespace {

QByteArray hex(qint64 value, int width)
{
    return QByteArray::number(qMax<qint64>(0, value), 16).toUpper().rightJustified(width, '0');
}

// An unsigned field: exactly `width` digits of `base`, no sign and no blank. A sign is
// a value the field cannot carry, which a sensor refuses like any other such value.
bool readDigits(const QByteArray& field, int base, int width, int* value)
{
    if (field.size() != width) {
        return false;
    }
    for (char c : field) {
        const bool digit = (c >= '0' && c <= '9') ||
                           (base == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')));
        if (!digit) {
            return false;
        }
    }
    *value = field.toInt(nullptr, base);
    return true;
}

enum class Address
{
    Valid,
    Malformed,
    Signed
};

// Area number (2 decimal digits) and region number (1 hexadecimal digit) at the start of a
// region request or packet.
Address regionAddress(const QByteArray& data, int* area, int* region)
{
    if (data.size() < 3) {
        return Address::Malformed;
    }
    if (readDigits(data.left(2), 10, 2, area) && readDigits(data.mid(2, 1), 16, 1, region)) {
        return Address::Valid;
    }
    bool areaOk = false;
    bool regionOk = false;
    data.left(2).toInt(&areaOk, 10);
    data.mid(2, 1).toInt(&regionOk, 16);
    return areaOk && regionOk ? Address::Signed : Address::Malformed;
}

}  // namespace

SensorReply EmulatedSensor::readRegion(const QByteArray& command, const QByteArray& data)
{
    int area = 0;
    int region = 0;
    const Address address =
        data.size() == 3 ? regionAddress(data, &area, &region) : Address::Malformed;
    if (address != Address::Valid) {
        return fail(command, address == Address::Signed ? "12" : "13");
    }
    if (area >= m_model.maxAreas || region >= m_model.maxRegions) {
        return fail(command, "53");
    }
    const auto packet = m_packets.constFind(area * 16 + region);
    if (packet == m_packets.constEnd()) {
        return ok(command, blankPacket(data.left(3), region));
    }
    return ok(command, *packet);
}

bool EmulatedSensor::regionPacket(int area, int region, QByteArray* packet) const
{
    if (area < 0 || region < 0 || area >= m_model.maxAreas || region >= m_model.maxRegions ||
        area > 99 || region > 15) {
        return false;
    }
    const auto stored = m_packets.constFind(area * 16 + region);
    *packet = stored != m_packets.constEnd()
                  ? *stored
                  : blankPacket(QByteArray::number(area).rightJustified(2, '0') +
                                    QByteArray::number(region, 16).toUpper(),
                                region);
    return true;
}

QByteArray EmulatedSensor::blankPacket(const QByteArray& address, int region) const
{
    // A cleared region: zero parameters and shift, a polygon of no point (three zero pairs, as
    // the count is never below 3) and no range on any step. On a sensor with excluded regions
    // every region after the first is one, cleared or not.
    const bool excluded = region > 0 && m_model.informationValue("supports_excluded", "0") == "1";
    QByteArray packet = address;
    packet += QByteArray(m_model.regionBlockWidth + m_model.areaBlockWidth + 8, '0');
    packet += (excluded ? "E003" : "P003") + QByteArray(24, '0') + ":X";
    packet += QByteArray(4 * m_model.areaSteps(), '0');
    return packet;
}

bool EmulatedSensor::isWellFormed(const QByteArray& packet) const
{
    static const QByteArray kKindLetters = "ABCDEFGHLMNOPQRSTU";
    int position = 3 + m_model.regionBlockWidth + m_model.areaBlockWidth;
    // The two shift fields, each four hexadecimal digits after an optional sign.
    for (int field = 0; field < 2; ++field) {
        if (position < packet.size() &&
            (packet.at(position) == '-' || packet.at(position) == '+')) {
            ++position;
        }
        bool isNumber = false;
        packet.mid(position, 4).toInt(&isNumber, 16);
        if (!isNumber || packet.mid(position, 4).size() != 4) {
            return false;
        }
        position += 4;
    }
    const int colon = packet.indexOf(':');
    if (position >= colon || !kKindLetters.contains(packet.at(position))) {
        return false;
    }
    const int entry = packet.at(colon + 1) == 'Y' ? 8 : 4;
    return packet.size() - colon - 2 == entry * m_model.areaSteps();
}

SensorReply EmulatedSensor::writeRegion(const QByteArray& command, const QByteArray& data)
{
    int area = 0;
    int region = 0;
    const Address address = regionAddress(data, &area, &region);
    if (address == Address::Signed) {
        return fail(command, "12");
    }
    if (address != Address::Valid || !data.contains(':')) {
        return fail(command, "13");
    }
    if (area >= m_model.maxAreas || region >= m_model.maxRegions) {
        if (!m_failedAreas.contains(area)) {
            m_failedAreas.append(area);
        }
        return fail(command, "54");
    }
    const int colon = data.indexOf(':');
    const char letter = colon + 1 < data.size() ? data.at(colon + 1) : 'X';
    const int entry = letter == 'Y' ? 8 : 4;
    if ((letter != 'X' && letter != 'Y') || (data.size() - colon - 2) % entry != 0) {
        m_failedRegions.insert(area * 16 + region);
        return fail(command, "12");
    }
    if (m_strictPackets && !isWellFormed(data)) {
        m_failedRegions.insert(area * 16 + region);
        return fail(command, "13");
    }
    m_packets.insert(area * 16 + region, data);
    m_failedAreas.removeAll(area);
    m_failedRegions.remove(area * 16 + region);
    return ok(command);
}

bool EmulatedSensor::reject(int area, int region)
{
    if (area < 1 || area >= m_model.maxAreas || region < 0 || region >= m_model.maxRegions) {
        return false;
    }
    m_rejected.insert(area * 16 + region);
    return true;
}

SensorReply EmulatedSensor::commit(const QByteArray& command)
{
    if (!m_model.areaCommit) {
        return fail(command, "11");
    }
    const bool refused =
        !m_failedAreas.isEmpty() || !m_failedRegions.isEmpty() || !m_rejected.isEmpty();
    if (!refused) {
        m_reverted.clear();
        return ok(command);
    }
    if (m_revertRefused) {
        m_reverted = m_failedRegions + m_rejected;
        m_failedAreas.clear();
        m_failedRegions.clear();
        m_rejected.clear();
    }
    return fail(command, "54");
}

SensorReply EmulatedSensor::failedAreas(const QByteArray& command)
{
    if (!m_model.areaCommit) {
        return fail(command, "11");
    }
    // One character per region of every area but the laser-off area 0: "1" for a region the
    // sensor did not take.
    QByteArray data;
    data.reserve((m_model.maxAreas - 1) * m_model.maxRegions);
    for (int area = 1; area < m_model.maxAreas; ++area) {
        for (int region = 0; region < m_model.maxRegions; ++region) {
            const int key = area * 16 + region;
            const bool failed = m_failedRegions.contains(key) || m_rejected.contains(key) ||
                                m_reverted.contains(key);
            data += failed ? '1' : '0';
        }
    }
    return ok(command, data);
}

QList<QByteArray> EmulatedSensor::dump() const
{
    QList<QByteArray> entries;
    for (int area = 0; area < m_model.maxAreas; ++area) {
        for (int region = 0; region < m_model.maxRegions; ++region) {
            const QByteArray address = QByteArray::number(area).rightJustified(2, '0') +
                                       QByteArray::number(region, 16).toUpper();
            entries.append("region " + address + ' ' +
                           m_packets.value(area * 16 + region, blankPacket(address, region)));
        }
    }
    for (const ParameterDefinition& p : m_model.parameters) {
        const QByteArray value =
            p.key == "system_date_time" ? m_clock.text() : m_parameters.value(p.key);
        entries.append("parameter " + p.key + '=' + value);
    }
    if (m_model.areaInputMap) {
        QByteArray map;
        for (int area : m_map) {
            map += QByteArray::number(area).rightJustified(2, '0');
        }
        entries.append("map " + map);
    }
    const char* state = m_state == State::Protection     ? "protection mode"
                        : m_state == State::NoProtection ? "no-protection mode"
                                                         : "error";
    entries.append(QByteArray("state ") + state);
    entries.append("simulation " + simulationText());
    return entries;
}

SensorReply EmulatedSensor::readMap(const QByteArray& command)
{
    if (!m_model.areaInputMap) {
        return fail(command, "11");
    }
    QByteArray data;
    for (int area : m_map) {
        data += QByteArray::number(area).rightJustified(2, '0');
    }
    return ok(command, data);
}

SensorReply EmulatedSensor::writeMap(const QByteArray& command, const QByteArray& data)
{
    if (!m_model.areaInputMap) {
        return fail(command, "11");
    }
    if (data.size() != m_map.size() * 2) {
        return fail(command, "13");
    }
    QVector<int> map(m_map.size());
    for (int i = 0; i < map.size(); ++i) {
        if (!readDigits(data.mid(i * 2, 2), 10, 2, &map[i]) || map[i] >= m_model.maxAreas) {
            return fail(command, "12");
        }
    }
    m_map = map;
    return ok(command);
}

SensorReply EmulatedSensor::clearMap(const QByteArray& command)
{
    if (!m_model.areaInputMap) {
        return fail(command, "11");
    }
    for (int i = 0; i < m_map.size(); ++i) {
        m_map[i] = i % m_model.maxAreas;
    }
    return ok(command);
}

QByteArray EmulatedSensor::logLine(int index) const
{
    const qint64 micros = m_log.micros(index, m_model.scanPeriodMicros);
    QVector<int> ranges;
    QVector<int> levels;
    m_scene.sample(micros, quint32(index), &ranges, &levels);
    QByteArray line = QByteArray::number(m_log.counter(index)) + ":0:" + hex(micros, 8) + ':' +
                      QByteArray::number(m_model.activeArea).rightJustified(2, '0') +
                      hex(outputWord(ranges), 4) + ':';
    line.reserve(line.size() + ranges.size() * 8 + 2);
    for (int i = 0; i < ranges.size(); ++i) {
        line += hex(ranges.at(i) / m_model.rangeResolution, 4) + hex(levels.at(i), 4);
    }
    return line + "::";
}

SensorReply EmulatedSensor::logPosition(const QByteArray& command, const QByteArray& data)
{
    bool isNumber = false;
    const qint64 position = data.toLongLong(&isNumber, 16);
    if (data.size() != 8 || !isNumber) {
        return fail(command, "13");
    }
    // The position counts back from the newest record: the whole log is its record count.
    const int count = int(qMin<qint64>(position, m_logRecords));
    m_logNext = m_logRecords - count;
    return ok(command, hex(count, 8));
}

SensorReply EmulatedSensor::logRecord(const QByteArray& command, const QByteArray& data)
{
    if (data.size() != 2 || (data.at(0) != '0' && data.at(0) != '1')) {
        return fail(command, "13");
    }
    if (data.at(0) == '1') {
        m_logStream = true;
        m_nextLog = m_now + 1000;
        return SensorReply{command, QByteArray(), QByteArray(), false};
    }
    if (m_logNext >= m_logRecords) {
        return fail(command, "21");
    }
    return nextLogReply(command);
}

SensorReply EmulatedSensor::eraseLog(const QByteArray& command)
{
    m_logRecords = 0;
    m_logNext = 0;
    m_log.erase(m_now);
    return ok(command);
}

SensorReply EmulatedSensor::tableStatus(const QByteArray& command)
{
    if (command.startsWith('J') && !m_model.jTable) {
        return fail(command, "11");
    }
    return ok(command, hex(m_tables.value(command.left(1)).size(), 4));
}

SensorReply EmulatedSensor::tableRead(const QByteArray& command, const QByteArray& data)
{
    if (command.startsWith('J') && !m_model.jTable) {
        return fail(command, "11");
    }
    int entry = 0;
    const QVector<QByteArray>& table = m_tables[command.left(1)];
    if (!readDigits(data, 16, 4, &entry) || entry >= table.size()) {
        return fail(command, "56");
    }
    return ok(command, table.at(entry));
}

SensorReply EmulatedSensor::tableWrite(const QByteArray& command, const QByteArray& data)
{
    if (command.startsWith('J') && !m_model.jTable) {
        return fail(command, "11");
    }
    int entry = 0;
    QVector<QByteArray>& table = m_tables[command.left(1)];
    if (data.size() < 6 || data.at(4) != ':' || !readDigits(data.left(4), 16, 4, &entry) ||
        entry >= table.size()) {
        return fail(command, "57");
    }
    table[entry] = data.mid(5);
    return ok(command);
}
