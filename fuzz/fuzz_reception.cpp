// Arbitrary bytes from the link: through the reception buffer in uneven chunks, out as lines,
// through the checksum test and both reply splits. What comes out must be what went in (NULs
// dropped, long lines in pieces), every split must put the line back together from its command,
// status, data and checksum, and the sliced checksum must match a plain byte-by-byte one.
#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sensor/qzellaprotocol.h"
#include "sensor/receptionbuffer.h"

namespace {

constexpr unsigned kLineSize = 4096;

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        fprintf(stderr, "check failed on line %d\n", line);
        abort();
    }
}

// The sensor's CRC one byte at a time, as the sensor computes it: a byte from 0x80 up drops
// bit 7 of the table index.
quint16 plainCrc(const QByteArray& bytes)
{
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            quint16 r = quint16(i << 8);
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x8000) ? quint16((r << 1) ^ 0x1021) : quint16(r << 1);
            }
            t[i] = r;
        }
        return t;
    }();
    quint16 r = 0xFFFF;
    for (const char c : bytes) {
        const unsigned b = static_cast<unsigned char>(c);
        r = quint16((r << 8) ^ table[((r >> 8) ^ b) & (0xFFu ^ (b & 0x80u))]);
    }
    return r;
}

// A split gives back the line: "#", command, status, an optional ":" before the data, the
// data and the checksum. Lines too short to hold all of them overlap their fields.
void checkSplit(const QByteArray& line, const QZelProtocolTransaction& split)
{
    check(split.success);
    if (!line.startsWith('#') || line.size() < split.command.size() + 7) {
        return;
    }
    const int dataAt = 3 + split.command.size();
    const bool colon = line.size() > split.command.size() + 7 && line.at(dataAt) == ':';
    check(QByteArray("#") + split.command + split.status + (colon ? ":" : "") + split.data +
              split.checksum ==
          line);
}

void checkLine(const QByteArray& text)
{
    const bool valid = QZelLAProtocol::isChecksumValid(text);
    const QByteArray body = text.left(text.size() - 4);
    check(valid == (text.size() >= 5 &&
                    QByteArray::number(plainCrc(body), 16).toUpper().rightJustified(4, '0') ==
                        text.right(4)));
    check(QZelLAProtocol::checksum(text) ==
          QByteArray::number(plainCrc(text), 16).toUpper().rightJustified(4, '0'));
    checkSplit(text, QZelLAProtocol::splitReply(text));
    const QZelProtocolTransaction keyed = QZelLAProtocol::splitReply(text, text.mid(1, 4));
    checkSplit(text, keyed);
    // A frame built for any command text passes its own test.
    if (!text.contains('\n')) {
        const QByteArray frame = QZelLAProtocol::buildFrame(text);
        check(frame.endsWith('\n') && QZelLAProtocol::isChecksumValid(frame.chopped(1)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ReceptionBuffer<char> buffer('\n');
    static char line[kLineSize];
    buffer.clear();

    const char* bytes = reinterpret_cast<const char*>(data);
    QByteArray expected(bytes, int(size));
    expected.replace('\0', QByteArray());
    QByteArray received;
    // Feed in uneven chunks so that lines straddle pushes the way socket reads split them.
    size_t offset = 0;
    size_t chunk = 1;
    while (offset < size) {
        const size_t n = chunk < size - offset ? chunk : size - offset;
        check(buffer.push(bytes + offset, unsigned(n)));
        offset += n;
        chunk = chunk * 3 % 61 + 1;
        int taken;
        while ((taken = buffer.readLine(line, sizeof line)) > 0) {
            QByteArray text(line, taken);
            received += text;
            // A piece of a line longer than the destination comes out whole-sized.
            check(text.endsWith('\n') || taken == int(kLineSize));
            if (text.endsWith('\n')) {
                text.chop(1);
            }
            checkLine(text);
            buffer.startsWith(text.constData(), unsigned(text.size() > 8 ? 8 : text.size()));
        }
    }
    // Every byte up to the last line end came out, in order; the rest waits in the buffer.
    const int lastEnd = expected.lastIndexOf('\n');
    check(received == expected.left(lastEnd + 1));
    check(received.size() + int(buffer.size()) == expected.size());
    return 0;
}
