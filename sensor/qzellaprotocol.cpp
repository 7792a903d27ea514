#include "sensor/qzellaprotocol.h"

#include <QElapsedTimer>
#include <array>
#include <cstring>

#include "sensor/sensorlogging.h"

namespace {

using CrcTable = std::array<std::array<quint16, 256>, 8>;

// kCrcTables[k][i]: the register after byte i followed by k zero bytes, starting from zero.
// With eight tables, eight bytes fold into the register in one step (slicing).
constexpr CrcTable makeCrcTables()
{
    CrcTable tables{};
    for (int i = 0; i < 256; ++i) {
        quint16 r = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            r = (r & 0x8000) ? quint16((r << 1) ^ 0x1021) : quint16(r << 1);
        }
        tables[0][size_t(i)] = r;
    }
    for (size_t k = 1; k < 8; ++k) {
        for (size_t i = 0; i < 256; ++i) {
            const quint16 prev = tables[k - 1][i];
            tables[k][i] = quint16((prev << 8) ^ tables[0][prev >> 8]);
        }
    }
    return tables;
}

constexpr CrcTable kCrcTables = makeCrcTables();

// The sensor's CRC treats a byte from 0x80 up as signed, so the test of its top bit never
// fires and that step only shifts: the table index loses bit 7. Stored project files rely on
// it, so it must not be "fixed". Which table a byte uses depends on the byte alone, so the
// step stays linear in the register and two bytes still fold in at once.
//   kSignedTables.step[h][x]: one byte's table; h is the byte's top bit.
//   kSignedTables.pair[h0 * 2 + h1][x]: what the first of two bytes adds after both steps.
struct SignedCrcTables
{
    std::array<std::array<quint16, 256>, 2> step{};
    std::array<std::array<quint16, 256>, 4> pair{};
};

constexpr SignedCrcTables makeSignedCrcTables()
{
    SignedCrcTables tables{};
    for (size_t x = 0; x < 256; ++x) {
        tables.step[0][x] = kCrcTables[0][x];
        tables.step[1][x] = kCrcTables[0][x & 0x7F];
    }
    for (size_t first = 0; first < 2; ++first) {
        for (size_t second = 0; second < 2; ++second) {
            for (size_t x = 0; x < 256; ++x) {
                const quint16 after = tables.step[first][x];
                tables.pair[first * 2 + second][x] =
                    quint16((after << 8) ^ tables.step[second][after >> 8]);
            }
        }
    }
    return tables;
}

constexpr SignedCrcTables kSignedTables = makeSignedCrcTables();

inline quint16 signedCrcPair(quint16 r, unsigned first, unsigned second)
{
    const auto& t = kSignedTables;
    return quint16(t.pair[(first >> 7) * 2 + (second >> 7)][(r >> 8) ^ first] ^
                   t.step[second >> 7][(r & 0xFF) ^ second]);
}

QByteArray prefixOf(const QByteArray& command)
{
    return command.startsWith('#') ? command : QByteArray("#") + command;
}

}  // namespace

QZelLAProtocol::QZelLAProtocol(QObject* parent)
    : QZelProtocol(parent)
{}

quint16 QZelLAProtocol::crc16(const char* bytes, qsizetype size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto& t = kCrcTables;
    quint16 r = 0xFFFF;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        // Eight plain ASCII bytes fold in at once; bytes from 0x80 up have tables of their
        // own, which fold in two at a time.
        if (!(word & 0x8080808080808080ULL)) {
            r = quint16(t[7][p[i] ^ (r >> 8)] ^ t[6][p[i + 1] ^ (r & 0xFF)] ^ t[5][p[i + 2]] ^
                        t[4][p[i + 3]] ^ t[3][p[i + 4]] ^ t[2][p[i + 5]] ^ t[1][p[i + 6]] ^
                        t[0][p[i + 7]]);
        } else {
            r = signedCrcPair(r, p[i], p[i + 1]);
            r = signedCrcPair(r, p[i + 2], p[i + 3]);
            r = signedCrcPair(r, p[i + 4], p[i + 5]);
            r = signedCrcPair(r, p[i + 6], p[i + 7]);
        }
    }
    for (; i + 2 <= size; i += 2) {
        r = signedCrcPair(r, p[i], p[i + 1]);
    }
    if (i < size) {
        const unsigned b = p[i];
        r = quint16((r << 8) ^ kSignedTables.step[b >> 7][(r >> 8) ^ b]);
    }
    return r;
}

QByteArray QZelLAProtocol::checksum(const QByteArray& bytes)
{
    return QByteArray::number(crc16(bytes.constData(), bytes.size()), 16)
        .toUpper()
        .rightJustified(4, '0');
}

bool QZelLAProtocol::isChecksumValid(const QByteArray& line)
{
    if (line.size() < 5) {
        return false;
    }
    // Digit by digit against what `checksum` writes (upper case, four digits), without
    // building the text: every scan reply is checked.
    const int body = line.size() - 4;
    const quint16 crc = crc16(line.constData(), body);
    static const char kDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < 4; ++i) {
        if (line.at(body + i) != kDigits[(crc >> (12 - 4 * i)) & 0xF]) {
            return false;
        }
    }
    return true;
}

QByteArray QZelLAProtocol::buildFrame(const QByteArray& command)
{
    const QByteArray framed = QByteArray("#") + command;
    return framed + checksum(framed) + '\n';
}

int QZelLAProtocol::modifierCount(const QByteArray& line, int start)
{
    int count = 0;
    for (int i = start; i >= 0 && i < line.size(); ++i) {
        const char c = line.at(i);
        if (c < 'a' || c > 'z') {
            break;
        }
        ++count;
    }
    return count;
}

namespace {

// The status of a reply that went well, shared rather than allocated for every scan.
const QByteArray& normalStatus()
{
    static const QByteArray status("00");
    return status;
}

// `command` is the reply's command when the caller matched it already, else null. The data is
// the line itself trimmed in place, so a scan reply is not copied a second time.
QZelProtocolTransaction splitAfterCommand(QByteArray line, int commandLength,
                                          const QByteArray& command)
{
    const int statusAt = 1 + commandLength;
    const QByteArray status =
        line.size() >= statusAt + 2 && line.at(statusAt) == '0' && line.at(statusAt + 1) == '0'
            ? normalStatus()
            : line.mid(statusAt, 2);
    QZelProtocolTransaction reply(command.isNull() ? line.mid(1, commandLength) : command,
                                  QByteArray(), status, line.right(4));
    const int t = line.size() - commandLength - 7;
    if (t > 0) {
        const int at = 3 + commandLength;
        const int from = line.at(at) == ':' ? at + 1 : at;
        const int end = line.size() - 4;
        if (from < end) {
            line.truncate(end);
            line.remove(0, from);
            reply.data = std::move(line);
        } else {
            reply.data = line.mid(from, 0);
        }
    }
    return reply;
}

QZelProtocolTransaction splitMatchedReply(QByteArray line, const QByteArray& command)
{
    const int skip = command.startsWith('#') ? 1 : 0;
    const int length = command.size() - skip;
    if (length > 0 && line.size() > length && line.at(0) == '#' &&
        std::memcmp(line.constData() + 1, command.constData() + skip, size_t(length)) == 0) {
        return splitAfterCommand(std::move(line), length, command.mid(skip));
    }
    return QZelLAProtocol::splitReply(line);
}

}  // namespace

QZelProtocolTransaction QZelLAProtocol::splitReply(const QByteArray& line)
{
    return splitAfterCommand(line, modifierCount(line, 1) + 2, QByteArray());
}

QZelProtocolTransaction QZelLAProtocol::splitReply(const QByteArray& line,
                                                   const QByteArray& command)
{
    return splitMatchedReply(line, command);
}

bool QZelLAProtocol::writeFrame(const QByteArray& frame, bool awaitReply)
{
    const QByteArray command = ReplyLedger::commandOf(frame);
    // A reply to the same command is still unread: asking again would only pile up replies.
    // Unless a reply to that command is owed to an earlier exchange: the line waiting may be
    // that one, and this request needs an answer of its own.
    if (m_connection->bufferStartsWith(frame.left(3)) &&
        !(awaitReply && m_owed.owesEarlier(command))) {
        return true;
    }
    if (m_connection->write(frame) != frame.size()) {
        return false;
    }
    if (awaitReply) {
        m_owed.expect(command);
    }
    return true;
}

void QZelLAProtocol::setConnection(QZelConnection* connection)
{
    if (connection == m_connection) {
        return;
    }
    if (m_connection) {
        disconnect(m_connection, nullptr, this, nullptr);
    }
    QZelProtocol::setConnection(connection);
    m_owed.clear();
    if (connection) {
        // A reply owed on one session never comes on the next. A link that failed to receive
        // too often in a row is lost: its sensor dropped the requests it owes replies to.
        const auto forget = [this]() { m_owed.clear(); };
        connect(connection, &QZelConnection::connecting, this, forget, Qt::DirectConnection);
        connect(connection, &QZelConnection::disconnecting, this, forget, Qt::DirectConnection);
        connect(connection, &QZelConnection::connectionLost, this, forget, Qt::DirectConnection);
    }
}

bool QZelLAProtocol::send(const QByteArray& command)
{
    if (!isConnectionOpen()) {
        return false;
    }
    m_owed.beginExchange();
    const QByteArray prefixed = prefixOf(command);
    QByteArray frame;
    frame.reserve(prefixed.size() + 5);
    frame += prefixed;
    frame += checksum(prefixed);
    frame += '\n';
    return writeFrame(frame, true);
}

bool QZelLAProtocol::send(const QZelProtocolTransaction& transaction)
{
    return sendRecord(transaction, false);
}

bool QZelLAProtocol::sendRecord(const QZelProtocolTransaction& transaction, bool awaitReply)
{
    if (!isConnectionOpen()) {
        return false;
    }
    QByteArray frame;
    frame.reserve(transaction.command.size() + transaction.data.size() + 6);
    frame += '#';
    frame += transaction.command;
    frame += transaction.data;
    frame += transaction.checksum.size() == 4 ? transaction.checksum : checksum(frame);
    frame += '\n';
    if (!writeFrame(frame, awaitReply)) {
        m_connection->receptionFailed();
        return false;
    }
    return true;
}

bool QZelLAProtocol::takeLate(const QByteArray& line)
{
    const QByteArray command = ReplyLedger::commandOf(line);
    if (command.isEmpty() || m_owed.arrive(command) != ReplyLedger::Arrival::Late) {
        return false;
    }
    qCWarning(lcSensor).noquote() << "Took a late reply for an earlier request:"
                                  << QString::fromLatin1(line.left(40).trimmed());
    return true;
}

void QZelLAProtocol::discardStaleInput()
{
    if (!isConnectionOpen()) {
        return;
    }
    m_connection->discardInput([this](const QByteArray& line) { takeLate(line); });
}

QByteArray QZelLAProtocol::receiveCheckedLine(const QByteArray& command, int timeout,
                                              int* errorCode)
{
    const QByteArray prefix = prefixOf(command);
    const auto dropped = [this](const QByteArray& line) { takeLate(line); };
    QElapsedTimer timer;
    timer.start();
    QByteArray line;
    for (;;) {
        const int left = int(qMax<qint64>(0, timeout - timer.elapsed()));
        line = m_connection->receivePrefixedLine(prefix, left, dropped);
        // A late reply to an earlier exchange, even a garbled one, is not this one's answer.
        if (line.isEmpty() || !takeLate(line)) {
            break;
        }
    }
    m_owed.settle(ReplyLedger::commandOf(prefix), timeout);
    if (line.isEmpty()) {
        emit receptionTimedOut();
        *errorCode = 2;
        return QByteArray();
    }
    line.chop(1);
    if (m_checkCRC && !isChecksumValid(line)) {
        emit crcErrorDetected();
        *errorCode = 3;
        return QByteArray();
    }
    *errorCode = 0;
    return line;
}

QByteArray QZelLAProtocol::receive(const QByteArray& command, int timeout)
{
    if (!isConnectionOpen()) {
        return QByteArray();
    }
    int code = 0;
    QByteArray line = receiveCheckedLine(command, timeout, &code);
    if (code != 0) {
        return QByteArray();
    }
    line.chop(4);
    return line;
}

QZelProtocolTransaction QZelLAProtocol::receiveTransaction(const QByteArray& command, int timeout)
{
    if (!isConnectionOpen()) {
        return QZelProtocolTransaction(1);
    }
    int code = 0;
    QByteArray line = receiveCheckedLine(command, timeout, &code);
    if (code != 0) {
        return QZelProtocolTransaction(code);
    }
    return splitMatchedReply(std::move(line), command);
}

QByteArray QZelLAProtocol::exchange(const QByteArray& command, int timeout)
{
    if (!isConnectionOpen() || !send(command)) {
        return QByteArray();
    }
    return receive(command.left(3), timeout);
}

QZelProtocolTransaction QZelLAProtocol::exchange(const QZelProtocolTransaction& transaction,
                                                 int timeout)
{
    m_owed.beginExchange();
    return exchangeRecord(transaction, timeout);
}

QZelProtocolTransaction QZelLAProtocol::retry(const QZelProtocolTransaction& transaction,
                                              int timeout)
{
    return exchangeRecord(transaction, timeout);
}

QZelProtocolTransaction QZelLAProtocol::exchangeRecord(const QZelProtocolTransaction& transaction,
                                                       int timeout)
{
    if (!isConnectionOpen()) {
        return QZelProtocolTransaction(1);
    }
    if (!sendRecord(transaction, true)) {
        return QZelProtocolTransaction(4);
    }
    const QZelProtocolTransaction reply = receiveTransaction(transaction.command, timeout);
    return reply.success ? reply : QZelProtocolTransaction(1);
}
