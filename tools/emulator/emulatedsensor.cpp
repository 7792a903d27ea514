#include "emulatedsensor.h"

#include "sensor/qzellaprotocol.h"

namespace {

bool isDigitOf(char c, int base)
{
    if (c >= '0' && c <= '9') {
        return c - '0' < base;
    }
    return base == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

// Whether `value` fits the parameter's field: exactly its width in the type's digits, a sign
// before the digits for the signed types, at most the width for text.
bool fitsField(const ParameterDefinition& p, const QByteArray& value)
{
    QByteArray digits = value;
    int base = 10;
    switch (p.type) {
        case 0:
            base = 2;
            break;
        case 1:
            break;
        case 2:
            base = 16;
            break;
        case 3:
        case 4:
            base = p.type == 3 ? 10 : 16;
            if (digits.startsWith('-') || digits.startsWith('+')) {
                digits.remove(0, 1);
            }
            break;
        case 5:
            return value.size() <= p.length && !value.contains(':') && !value.contains('=');
        default:
            return false;
    }
    if (digits.size() != p.length) {
        return false;
    }
    for (char c : digits) {
        if (!isDigitOf(c, base)) {
            return false;
        }
    }
    return true;
}

QByteArray stateText(EmulatedSensor::State state)
{
    switch (state) {
        case EmulatedSensor::State::Protection:
            return "protection mode";
        case EmulatedSensor::State::NoProtection:
            return "no-protection mode";
        case EmulatedSensor::State::Error:
            return "error";
    }
    return "unknown_state";
}

const QByteArray kClockKey = "system_date_time";

}  // namespace

EmulatedSensor::EmulatedSensor(const EmulatorModel& model)
    : m_model(model)
    , m_scene(model)
{
    for (const ParameterDefinition& p : m_model.parameters) {
        m_parameters.insert(p.key, p.value);
    }
    m_clock.set(m_parameters.value(kClockKey));
    m_packets = m_model.defaultPackets;
    m_map.resize(1 << qBound(0, m_model.inputCount, 8));
    for (int i = 0; i < m_map.size(); ++i) {
        m_map[i] = m_model.defaultMap.isEmpty() ? i % m_model.maxAreas : m_model.defaultMap.at(i);
    }
    m_logRecords = m_model.logRecords;
    // Start with the inputs that select the model's active area, through the map as it starts.
    m_inputs = qBound(0, m_model.activeArea, m_map.size() - 1);
    for (const char* table : {"N", "V", "J"}) {
        m_tables.insert(table, QVector<QByteArray>(m_model.correctionEntries, "0000"));
    }
    registerHandlers();
}

void EmulatedSensor::registerHandlers()
{
    auto plain = [this](SensorReply (EmulatedSensor::*f)(const QByteArray&)) {
        return [this, f](const QByteArray& c, const QByteArray&) { return (this->*f)(c); };
    };
    auto withData = [this](SensorReply (EmulatedSensor::*f)(const QByteArray&, const QByteArray&)) {
        return [this, f](const QByteArray& c, const QByteArray& d) { return (this->*f)(c, d); };
    };
    m_handlers.insert("IN", plain(&EmulatedSensor::information));
    m_handlers.insert("CL", plain(&EmulatedSensor::parameterList));
    m_handlers.insert("CR", withData(&EmulatedSensor::readParameter));
    m_handlers.insert("CW", withData(&EmulatedSensor::writeParameter));
    m_handlers.insert(
        "PE", [this](const QByteArray& c, const QByteArray&) { return protection(c, true); });
    m_handlers.insert(
        "PD", [this](const QByteArray& c, const QByteArray&) { return protection(c, false); });
    m_handlers.insert("SM", withData(&EmulatedSensor::simulation));
    m_handlers.insert("EE", plain(&EmulatedSensor::eraseError));
    m_handlers.insert("RB", plain(&EmulatedSensor::reboot));
    m_handlers.insert(
        "WRU", [this](const QByteArray& c, const QByteArray&) { return ok(c, m_model.identity); });
    for (const char* scan : {"GR", "GT", "mGR", "mGT"}) {
        m_handlers.insert(scan, withData(&EmulatedSensor::scanRequest));
    }
    m_handlers.insert("VA", withData(&EmulatedSensor::variableAreaRequest));
    m_handlers.insert("ST", plain(&EmulatedSensor::stop));
    m_handlers.insert("WD", withData(&EmulatedSensor::wave));
    m_handlers.insert("WE", withData(&EmulatedSensor::wave));
    for (const char* read : {"AR", "xAR", "sAR", "sxAR"}) {
        m_handlers.insert(read, withData(&EmulatedSensor::readRegion));
    }
    m_handlers.insert("AW", withData(&EmulatedSensor::writeRegion));
    m_handlers.insert("sAW", withData(&EmulatedSensor::writeRegion));
    m_handlers.insert("AC", plain(&EmulatedSensor::commit));
    m_handlers.insert("AF", plain(&EmulatedSensor::failedAreas));
    m_handlers.insert("MR", plain(&EmulatedSensor::readMap));
    m_handlers.insert("MW", withData(&EmulatedSensor::writeMap));
    m_handlers.insert("MC", plain(&EmulatedSensor::clearMap));
    m_handlers.insert("LR", withData(&EmulatedSensor::logPosition));
    m_handlers.insert("LP", withData(&EmulatedSensor::logRecord));
    m_handlers.insert("LE", plain(&EmulatedSensor::eraseLog));
    for (const char* status : {"NS", "VS", "JS"}) {
        m_handlers.insert(status, plain(&EmulatedSensor::tableStatus));
    }
    for (const char* read : {"NR", "VR", "JR"}) {
        m_handlers.insert(read, withData(&EmulatedSensor::tableRead));
    }
    for (const char* write : {"NW", "VW", "JW"}) {
        m_handlers.insert(write, withData(&EmulatedSensor::tableWrite));
    }
}

QByteArray EmulatedSensor::frame(const SensorReply& reply)
{
    QByteArray body = '#' + reply.command + reply.status;
    if (!reply.data.isEmpty()) {
        body += ':' + reply.data;
    }
    return body + QZelLAProtocol::checksum(body) + '\n';
}

QByteArray EmulatedSensor::commandOf(const QByteArray& line)
{
    const int modifiers = QZelLAProtocol::modifierCount(line, 1);
    const QByteArray rest = line.mid(1 + modifiers);
    const int letters = rest.startsWith("WRU") ? 3 : 2;
    return line.mid(1, modifiers + letters);
}

SensorReply EmulatedSensor::ok(const QByteArray& command, const QByteArray& data) const
{
    return {command, "00", data, false};
}

SensorReply EmulatedSensor::fail(const QByteArray& command, const char* status) const
{
    return {command, status, QByteArray(), false};
}

QVector<SensorReply> EmulatedSensor::handle(const QByteArray& line, qint64 micros)
{
    m_now = micros;
    // Line noise or a half line left over from a reconnect: a sensor waits for the next "#".
    if (!line.startsWith('#') || line.size() < 3) {
        return {};
    }
    const QByteArray command = commandOf(line);
    if (!QZelLAProtocol::isChecksumValid(line)) {
        return {fail(command, "24")};
    }
    const QByteArray data = line.mid(1 + command.size(), line.size() - 5 - command.size());
    const auto handler = m_handlers.constFind(command);
    if (handler == m_handlers.constEnd()) {
        return {fail(command, "11")};
    }
    SensorReply reply = (*handler)(command, data);
    // A stream start is answered by the stream itself.
    if (reply.status.isEmpty()) {
        return {};
    }
    return {reply};
}

void EmulatedSensor::linkClosed()
{
    m_scanStream.clear();
    m_variableAreaStream = false;
    m_nextScan = -1;
    m_logStream = false;
    m_nextLog = -1;
}

void EmulatedSensor::restart()
{
    linkClosed();
    m_state = State::Protection;
    m_status = "ok";
    m_inputSimulation = m_outputSimulation = m_faultSimulation = false;
    m_simulatedInputs = m_simulatedOutputs = 0;
    m_logNext = 0;
}

void EmulatedSensor::setState(State state, const QByteArray& status)
{
    m_state = state;
    m_status = status;
}

int EmulatedSensor::activeArea() const
{
    const int inputs = m_inputSimulation ? m_simulatedInputs : m_inputs;
    if (m_model.areaInputMap && inputs >= 0 && inputs < m_map.size()) {
        return m_map.at(inputs);
    }
    return inputs > 0 ? inputs % m_model.maxAreas : m_model.activeArea;
}

SensorReply EmulatedSensor::information(const QByteArray& command)
{
    countFaultRead();
    QList<QByteArray> entries;
    auto add = [&entries](const QByteArray& key, int type, const QByteArray& value) {
        entries.append(key + ',' + QByteArray::number(type) + '=' + value);
    };
    for (const InformationEntry& entry : m_model.information) {
        if (entry.key != "current_state" && entry.key != "current_status" &&
            entry.key != "log_records") {
            const bool erasing = entry.key == "sdcard_state" && m_log.isErasing(m_now);
            add(entry.key, entry.type, erasing ? QByteArray("erasing") : entry.value);
        }
    }
    if (m_startingReads > 0) {
        --m_startingReads;
        add("current_state", 5, "starting");
    } else {
        add("current_state", 5, stateText(m_state));
    }
    add("current_status", 5, m_faultSimulation ? QByteArray("simulated.fault") : m_status);
    add("log_records", 2, QByteArray::number(m_logRecords, 16).toUpper().rightJustified(8, '0'));
    return ok(command, entries.join(':'));
}

SensorReply EmulatedSensor::parameterList(const QByteArray& command)
{
    QList<QByteArray> entries;
    for (const ParameterDefinition& p : m_model.parameters) {
        entries.append(p.key + ',' + QByteArray::number(p.type) +
                       QByteArray::number(p.length, 16).toUpper().rightJustified(2, '0') +
                       p.access);
    }
    return ok(command, entries.join(':'));
}

SensorReply EmulatedSensor::readParameter(const QByteArray& command, const QByteArray& data)
{
    if (!m_parameters.contains(data)) {
        return fail(command, "12");
    }
    if (data == kClockKey) {
        return ok(command, data + '=' + m_clock.text());
    }
    return ok(command, data + '=' + m_parameters.value(data));
}

bool EmulatedSensor::parameterText(const QByteArray& key, QByteArray* text) const
{
    if (!m_parameters.contains(key)) {
        return false;
    }
    *text = key == kClockKey ? m_clock.text() : m_parameters.value(key);
    return true;
}

bool EmulatedSensor::setParameterText(const QByteArray& key, const QByteArray& text)
{
    for (const ParameterDefinition& p : m_model.parameters) {
        if (p.key == key) {
            if (!fitsField(p, text) || (p.key == kClockKey && !m_clock.set(text))) {
                return false;
            }
            m_parameters.insert(p.key, text);
            return true;
        }
    }
    return false;
}

SensorReply EmulatedSensor::writeParameter(const QByteArray& command, const QByteArray& data)
{
    const QList<QByteArray> parts = data.split('=');
    if (parts.size() != 2) {
        return fail(command, "13");
    }
    for (const ParameterDefinition& p : m_model.parameters) {
        if (p.key != parts.at(0)) {
            continue;
        }
        if (p.readOnly) {
            return fail(command, "52");
        }
        if (!fitsField(p, parts.at(1))) {
            return fail(command, "12");
        }
        if (p.key == kClockKey && !m_clock.set(parts.at(1))) {
            return fail(command, "12");
        }
        m_parameters.insert(p.key, parts.at(1));
        return ok(command);
    }
    return fail(command, "12");
}

SensorReply EmulatedSensor::protection(const QByteArray& command, bool on)
{
    if (m_state == State::Error) {
        return fail(command, "21");
    }
    m_state = on ? State::Protection : State::NoProtection;
    return ok(command);
}

SensorReply EmulatedSensor::simulation(const QByteArray& command, const QByteArray& data)
{
    if (data.size() != 9) {
        return fail(command, "13");
    }
    bool inputsOk = false;
    bool outputsOk = false;
    const int inputs = data.mid(1, 2).toInt(&inputsOk, 10);
    const int outputs = data.mid(4, 4).toInt(&outputsOk, 16);
    auto isBit = [](char c) { return c == '0' || c == '1'; };
    if (!inputsOk || !outputsOk || !isBit(data.at(0)) || !isBit(data.at(3)) || !isBit(data.at(8))) {
        return fail(command, "12");
    }
    m_inputSimulation = data.at(0) == '1';
    m_simulatedInputs = inputs;
    m_outputSimulation = data.at(3) == '1';
    m_simulatedOutputs = outputs;
    if (!m_faultSimulation && data.at(8) == '1') {
        startSimulatedFault();
    }
    m_faultSimulation = data.at(8) == '1';
    return ok(command);
}

QByteArray EmulatedSensor::simulationText() const
{
    const auto bit = [](bool on) { return QByteArray(on ? "1" : "0"); };
    return bit(m_inputSimulation) + QByteArray::number(m_simulatedInputs).rightJustified(2, '0') +
           bit(m_outputSimulation) +
           QByteArray::number(m_simulatedOutputs, 16).toUpper().rightJustified(4, '0') +
           bit(m_faultSimulation);
}

SensorReply EmulatedSensor::eraseError(const QByteArray& command)
{
    if (m_state == State::Error) {
        m_state = State::Protection;
        m_status = "ok";
    }
    return ok(command);
}

SensorReply EmulatedSensor::reboot(const QByteArray& command)
{
    restart();
    SensorReply reply = ok(command);
    reply.closeAfter = true;
    return reply;
}
