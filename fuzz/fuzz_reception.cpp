// Arbitrary bytes from the link: through the reception buffer, out as lines, through the
// checksum test and both reply splits.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sensor/qzellaprotocol.h"
#include "sensor/receptionbuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ReceptionBuffer<char> buffer('\n');
    static char line[4096];
    buffer.clear();

    const char* bytes = reinterpret_cast<const char*>(data);
    // Feed in uneven chunks so that lines straddle pushes the way socket reads split them.
    size_t offset = 0;
    size_t chunk = 1;
    while (offset < size) {
        const size_t n = chunk < size - offset ? chunk : size - offset;
        buffer.push(bytes + offset, unsigned(n));
        offset += n;
        chunk = chunk * 3 % 61 + 1;
        int taken;
        while ((taken = buffer.readLine(line, sizeof line)) > 0) {
            QByteArray text(line, taken);
            if (text.endsWith('\n')) {
                text.chop(1);
            }
            QZelLAProtocol::isChecksumValid(text);
            QZelLAProtocol::splitReply(text);
            QZelLAProtocol::splitReply(text, text.mid(1, 4));
            buffer.startsWith(text.constData(), unsigned(text.size() > 8 ? 8 : text.size()));
        }
    }
    return 0;
}
