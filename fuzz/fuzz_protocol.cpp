// Arbitrary sensor answers to the device's requests: a key read ("CR"), a region read ("AR",
// echoing area and region), the area input map ("MR"), the log position and records ("LR",
// "LP", also as a stream) and the image identity ("WRU"), through the real protocol, its ledger
// of owed replies and the device's retries, over a link whose far end is the input. No crash,
// no undefined behaviour, every request leaves as a well-formed frame, and whatever the device
// returns was carried by an answer to that very request that passed its checksum.
//
// The first byte holds the settings: bit 0 turns the checksum test off, bit 1 asks for the
// extended region read, bit 2 for the region read with the hysteresis layout. The rest is one
// answer per written request, separated by "\x1e"; each is lines. A line that starts with "#"
// goes out as it stands; any other gets "#" and its checksum, so that most answers pass the
// checksum test and reach the matching.
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "sensor/kivdevice.h"
#include "sensor/qzellaprotocol.h"

namespace {

const QByteArray kKey = "range_resolution";
constexpr int kArea = 3;
constexpr int kRegion = 10;

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        fprintf(stderr, "check failed on line %d\n", line);
        abort();
    }
}

/// A link whose far end answers each written request with the next of the input's answers.
/// It never waits: the answer is all the far end will send, so a receive does at once what a
/// real link does while it waits (drops what is not the awaited reply) and gives up when the
/// bytes run out, instead of when its time runs out.
class AnswerLink : public QZelConnection
{
public:
    AnswerLink() { setLostRetries(1 << 20); }

    /// Starts over with nothing received and these answers to come.
    void serve(const QList<QByteArray>& answers)
    {
        clear();
        m_answers = answers;
        m_pending.clear();
        m_next = 0;
    }

    bool isOpen() const override { return true; }
    int readWithin(int) override { return read(0, 0); }
    int read(int, int) override
    {
        if (m_pending.isEmpty()) {
            return 0;
        }
        const QByteArray chunk = m_pending.takeFirst();
        pushReceived(chunk.constData(), chunk.size());
        return chunk.size();
    }
    int write(const QByteArray& frame) override
    {
        check(frame.startsWith('#') && frame.endsWith('\n'));
        check(QZelLAProtocol::isChecksumValid(frame.chopped(1)));
        check(frame.indexOf('\n') == frame.size() - 1);
        if (m_next < m_answers.size()) {
            m_pending.append(m_answers.at(m_next++));
        }
        return QZelConnection::write(frame);
    }
    QByteArray receivePrefixedLine(const QByteArray& prefix, int,
                                   const DroppedLine& dropped) override
    {
        while (read(0, 0) > 0) {
        }
        while (lineCount() > 0 && !hasPrefixedLine(prefix)) {
            const QByteArray stale = takeLine();
            if (dropped) {
                dropped(stale);
            }
        }
        return QZelConnection::receivePrefixedLine(prefix, 0, dropped);
    }

private:
    QList<QByteArray> m_answers;
    QList<QByteArray> m_pending;
    int m_next = 0;
};

/// The answers as lines that end in a line feed, framed where they lack it, and every line
/// that the link will carry, in order, for the checks.
QList<QByteArray> answersOf(const QByteArray& input, QList<QByteArray>* lines)
{
    QList<QByteArray> answers;
    for (const QByteArray& raw : input.split('\x1e')) {
        QByteArray answer;
        for (const QByteArray& part : raw.split('\n')) {
            if (part.isEmpty()) {
                continue;
            }
            QByteArray line = part;
            if (!line.startsWith('#')) {
                line.prepend('#');
                line += QZelLAProtocol::checksum(line);
            }
            lines->append(line);
            answer += line + '\n';
        }
        answers.append(answer);
    }
    return answers;
}

/// Whether some line answered `command` with status "00" and data that `fits`, passing the
/// checksum test where it is on.
bool carried(const QList<QByteArray>& lines, const QByteArray& command, bool checkCrc,
             const std::function<bool(const QByteArray&)>& fits)
{
    for (const QByteArray& line : lines) {
        // The link drops NULs on reception.
        QByteArray text = line;
        text.replace('\0', QByteArray());
        if (!text.startsWith('#' + command) ||
            (checkCrc && !QZelLAProtocol::isChecksumValid(text))) {
            continue;
        }
        const QZelProtocolTransaction reply = QZelLAProtocol::splitReply(text, command);
        if (reply.status == "00" && fits(reply.data)) {
            return true;
        }
    }
    return false;
}

bool carried(const QList<QByteArray>& lines, const QByteArray& command, bool checkCrc,
             const QByteArray& data)
{
    return carried(lines, command, checkCrc, [&data](const QByteArray& d) { return d == data; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const bool checkCrc = (data[0] & 1) == 0;
    const bool extended = (data[0] & 2) != 0;
    const AreaSensor::RegionReceptionMode mode =
        (data[0] & 4) != 0 ? AreaSensor::HysteresisExtMode : AreaSensor::DefaultMode;
    QList<QByteArray> lines;
    const QList<QByteArray> answers =
        answersOf(QByteArray(reinterpret_cast<const char*>(data) + 1, int(size - 1)), &lines);

    // Built once: a link holds a reception ring of half a megabyte. Attached anew for every
    // input, so that the protocol owes no reply from the input before.
    static AnswerLink link;
    static KivDevice device;
    link.serve(answers);
    device.setCheckCRC(checkCrc);
    device.setExtendedRegion(extended);
    device.setConnection(&link);

    // A value is only ever the one a reply for this key gave.
    const QByteArray kept = "kept";
    const QByteArray value = device.getParameterValue(kKey, kept);
    check(value == kept || carried(lines, "CR", checkCrc, kKey + '=' + value) ||
          (value.isEmpty() && carried(lines, "CR", checkCrc, kKey)));

    // A region only ever comes from a reply that echoes its area and region.
    const QByteArray region = device.getRegion(kArea, kRegion, mode);
    if (!region.isEmpty()) {
        const QByteArray command =
            QByteArray(mode == AreaSensor::DefaultMode ? "" : "s") + (extended ? "x" : "") + "AR";
        check(carried(lines, command, checkCrc, region));
        check(region.left(2).toInt() == kArea && region.mid(2, 1).toInt(nullptr, 16) == kRegion);
    }

    const QVector<int> map = device.getMapValue();
    check(map.isEmpty() || carried(lines, "MR", checkCrc, [&map](const QByteArray& d) {
              if (d.size() != 2 * map.size()) {
                  return false;
              }
              for (int i = 0; i < map.size(); ++i) {
                  // A pair that is not a number reads as area 0.
                  if (d.mid(2 * i, 2).toInt() != map.at(i)) {
                      return false;
                  }
              }
              return true;
          }));

    const qint64 position = device.setLogReadPosition(0x1234);
    check(position == 0 || carried(lines, "LR", checkCrc, [position](const QByteArray& d) {
              return d.toLongLong(nullptr, 16) == position;
          }));

    const QByteArray record = device.readLogRecord(false, false);
    check(record.isEmpty() || carried(lines, "LP", checkCrc, record));
    // A stream's records come without a request of their own: what is left over answers.
    device.startLogTransfer(false);
    const QByteArray streamed = device.readLogRecord(true, false);
    check(streamed.isEmpty() || carried(lines, "LP", checkCrc, streamed));
    device.stopLogTransfer();

    const QByteArray identity = device.getImageIdentity();
    check(identity.isEmpty() || carried(lines, "WRU", checkCrc, identity));

    device.setConnection(nullptr);
    return 0;
}
