// Scans, the variable area, streams and waveforms of the emulated sensor.
#include "emulatedsensor.h"

namespace {

QByteArray hexField(qint64 value, int width)
{
    return QByteArray::number(qMax<qint64>(0, value), 16)
        .toUpper()
        .rightJustified(width, '0')
        .left(width);
}

// The same as hexField(value, 4) without a temporary: a scan holds a thousand such fields,
// and streams faster than a millisecond must not be held back by formatting them.
void appendHex4(QByteArray* out, int value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const unsigned v = value < 0 ? 0u : unsigned(value);
    // Wider values keep their leading digits, as hexField's left() does.
    unsigned shift = 0;
    while (shift < 28 && (v >> (shift + 4 + 12)) != 0) {
        shift += 4;
    }
    const char field[4] = {kDigits[(v >> (shift + 12)) & 0xF], kDigits[(v >> (shift + 8)) & 0xF],
                           kDigits[(v >> (shift + 4)) & 0xF], kDigits[(v >> shift) & 0xF]};
    out->append(field, 4);
}

// Four hex digits of a stored area profile; what is not a digit counts as 0.
int parseHex4(const char* digits)
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = digits[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0) {
            return 0;
        }
        value = value * 16 + digit;
    }
    return value;
}

QByteArray decimalField(int value, int width)
{
    return QByteArray::number(qMax(0, value)).rightJustified(width, '0').left(width);
}

// Time stamps are the sensor's microseconds, at least eight digits.
QByteArray timestamp(quint64 micros)
{
    return QByteArray::number(micros, 16).toUpper().rightJustified(8, '0');
}

}  // namespace

int EmulatedSensor::outputWord(const QVector<int>& ranges) const
{
    if (m_outputSimulation) {
        return m_simulatedOutputs;
    }
    const int area = activeArea();
    int word = 0;
    for (int region = 0; region < m_model.maxRegions; ++region) {
        const QByteArray packet = m_packets.value(area * 16 + region);
        const int colon = packet.indexOf(':');
        if (colon < 0 || colon + 1 >= packet.size()) {
            continue;
        }
        const bool detached = packet.at(colon + 1) == 'Y';
        const int entry = detached ? 8 : 4;
        const char* profile = packet.constData() + colon + 2;
        const int entries = (packet.size() - colon - 2) / entry;
        // Area steps are mapped onto measured steps by angle: the profile may use a coarser
        // step than the scan.
        for (int i = 0; i < ranges.size() && !(word & (1 << region)); ++i) {
            const int range = ranges.at(i);
            if (range <= 0) {
                continue;
            }
            const int step = m_model.firstStep + i;
            const int areaStep = m_model.areaFirstStep + (step - m_model.firstStep) *
                                                             m_model.areaSteps() /
                                                             qMax(1, m_model.steps());
            const int k = areaStep - m_model.areaFirstStep;
            if (k < 0 || k >= entries) {
                continue;
            }
            const char* field = profile + k * entry;
            const int near = detached ? parseHex4(field) * m_model.rangeResolution : 0;
            const int far = parseHex4(field + entry - 4) * m_model.rangeResolution;
            if (far > 0 && range >= near && range <= far) {
                word |= 1 << region;
            }
        }
    }
    return word;
}

QByteArray EmulatedSensor::scanData(const QByteArray& command, qint64 micros)
{
    QVector<int> ranges;
    QVector<int> levels;
    m_scene.sample(micros, ++m_scanCount, &ranges, &levels);
    const bool withLevels = command.endsWith('T');
    const int inputs = m_inputSimulation ? m_simulatedInputs : m_inputs;
    QByteArray data;
    data.reserve(40 + ranges.size() * (withLevels ? 8 : 4));
    data += timestamp(m_timeline.stamp(micros)) + ':' + decimalField(inputs, 2) +
            hexField(outputWord(ranges), 4) + ':';
    if (command.startsWith('m')) {
        data += slaveData() + ':';
    }
    for (int i = 0; i < ranges.size(); ++i) {
        appendHex4(&data, ranges.at(i) / m_model.rangeResolution);
        if (withLevels) {
            appendHex4(&data, levels.at(i));
        }
    }
    return data;
}

QByteArray EmulatedSensor::variableAreaData(qint64 micros) const
{
    QVector<int> ranges;
    QVector<int> levels;
    m_scene.sample(micros, m_scanCount, &ranges, &levels);
    const int step = m_scene.objectStep(micros);
    const int i = step - m_model.firstStep;
    const int distance = i >= 0 && i < ranges.size() ? ranges.at(i) : 0;
    const int level = i >= 0 && i < levels.size() ? levels.at(i) : 0;
    const QByteArray present = distance > 0 ? "1" : "0";
    return timestamp(m_timeline.stamp(micros)) + ':' + present + ':' + hexField(step, 3) + ':' +
           hexField(distance, 4) + ':' + hexField(level, 4) + ':' + hexField(m_scene.objectX(), 4) +
           ':' + hexField(200, 4);
}

SensorReply EmulatedSensor::scanRequest(const QByteArray& command, const QByteArray& data)
{
    if (command.startsWith('m') && !m_model.masterSlave) {
        return fail(command, "11");
    }
    if (data == "0") {
        return ok(command, scanData(command, m_now));
    }
    if (data == "1") {
        m_scanStream = command;
        m_nextScan = m_now + m_model.scanPeriodMicros;
        return SensorReply{command, QByteArray(), QByteArray(), false};
    }
    return fail(command, "12");
}

SensorReply EmulatedSensor::variableAreaRequest(const QByteArray& command, const QByteArray& data)
{
    if (!m_model.variableArea) {
        return fail(command, "11");
    }
    if (data == "0") {
        return ok(command, variableAreaData(m_now));
    }
    if (data == "1") {
        m_variableAreaStream = true;
        if (m_nextScan < 0) {
            m_nextScan = m_now + m_model.scanPeriodMicros;
        }
        return SensorReply{command, QByteArray(), QByteArray(), false};
    }
    return fail(command, "12");
}

SensorReply EmulatedSensor::stop(const QByteArray& command)
{
    linkClosed();
    return ok(command);
}

SensorReply EmulatedSensor::wave(const QByteArray& command, const QByteArray& data)
{
    if (data.isEmpty() || data.size() % 2 != 0) {
        return fail(command, "13");
    }
    bool firstOk = false;
    bool secondOk = false;
    const qint64 first = data.left(data.size() / 2).toLongLong(&firstOk, 16);
    const qint64 second = data.mid(data.size() / 2).toLongLong(&secondOk, 16);
    // Unsigned fields: a sign is a value they cannot carry.
    if (!firstOk || !secondOk || first < 0 || second < first || second - first >= 4096) {
        return fail(command, "12");
    }
    // A damped pulse: enough shape for a plot, no physics.
    QByteArray samples;
    for (qint64 i = first; i <= second; ++i) {
        const int t = int(i - first);
        samples += hexField(t < 8 ? t * 400 : qMax(0, 3200 - (t - 8) * 50), 4);
    }
    return ok(command, samples);
}

QVector<SensorReply> EmulatedSensor::streamDue(qint64 micros)
{
    QVector<SensorReply> replies;
    while (m_nextScan >= 0 && m_nextScan <= micros) {
        // A scan left out on demand leaves a gap in the time stamps, as a lost one does.
        if (!m_scanStream.isEmpty() && !m_timeline.takeDrop()) {
            replies.append(ok(m_scanStream, scanData(m_scanStream, m_nextScan)));
        }
        if (m_variableAreaStream) {
            replies.append(ok("VA", variableAreaData(m_nextScan)));
        }
        m_nextScan += m_model.scanPeriodMicros;
        // A host that fell far behind gets the latest scans, not a backlog.
        if (m_nextScan < micros - 10 * m_model.scanPeriodMicros) {
            m_nextScan = micros;
        }
    }
    while (m_logStream && m_nextLog >= 0 && m_nextLog <= micros) {
        if (m_logNext >= m_logRecords) {
            m_logStream = false;
            m_nextLog = -1;
            break;
        }
        const SensorReply reply = nextLogReply("LP");
        if (reply.status != "00") {
            // A record the sensor cannot read ends the stream; a silent sensor sends nothing.
            if (!reply.status.isEmpty()) {
                replies.append(reply);
            }
            m_logStream = false;
            m_nextLog = -1;
            break;
        }
        replies.append(reply);
        m_nextLog += 1000;
    }
    return replies;
}

qint64 EmulatedSensor::nextStreamDue() const
{
    qint64 next = m_nextScan;
    if (m_logStream && (next < 0 || m_nextLog < next)) {
        next = m_nextLog;
    }
    return next;
}

QByteArray EmulatedSensor::slaveData() const
{
    QByteArray data = decimalField(m_model.slaveCount, 2);
    for (int slave = 1; slave <= m_model.slaveCount; ++slave) {
        const QVector<int> values = m_slaveValues.value(slave, QVector<int>(3, 0));
        data +=
            decimalField(values.at(0), 2) + hexField(values.at(1), 4) + hexField(values.at(2), 2);
    }
    return data;
}

bool EmulatedSensor::setSlaveValues(int slave, int inputs, int outputs, int code)
{
    if (slave < 1 || slave > m_model.slaveCount) {
        return false;
    }
    m_slaveValues.insert(slave, {inputs, outputs, code});
    return true;
}
