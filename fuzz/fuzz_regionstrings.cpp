// Arbitrary region strings from the sensor's area replies, read by every region kind: no crash,
// no undefined behaviour, and whatever a kind reads and can write back exactly, it reads back
// the same.
#include <QByteArray>
#include <QVector>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "areas/kinds/regiontypefactory.h"

namespace {

const char kLetters[] = "ABCDEFGHLMNOPQRSTU";

bool writesBackExactly(char letter)
{
    // Arcs go through angles and rounding; profiles through the scan geometry.
    return letter != 'A' && letter != 'B' && letter != 'C' && letter != 'F' && letter != 'G' &&
           letter != 'H';
}

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

void readAs(RegionType& kind, char letter, const QByteArray& head, const QByteArray& profile,
            int step)
{
    QByteArray text = head;
    if (!text.isEmpty()) {
        text[0] = letter;
    }
    int consumed = 0;
    const QVector<QPoint> points = kind.decodeRegion(text, profile, QPoint(), &consumed, step);
    check(consumed >= 0);
    const QVector<QPoint> sections =
        kind.decodeSections(text.mid(consumed), profile, QPoint(), step);

    bool fits = false;
    const QByteArray written = kind.encodeRegion(points, QPoint(), step, &fits);
    if (fits && !points.isEmpty() && writesBackExactly(letter) && step > 0 && written.size() > 1) {
        int again = 0;
        check(kind.decodeRegion(written, QByteArray(), QPoint(), &again, step) == points);
        check(again == written.size());
    }
    const QByteArray sectionText = kind.encodeSections(sections, QPoint(), step, &fits);
    if (fits && !sections.isEmpty() && step > 0) {
        check(kind.decodeSections(sectionText, QByteArray(), QPoint(), step) == sections);
    }
    if (points.size() <= 64) {
        kind.outline(kind.fitPoints(points, QPoint(), QPainterPath()), QPoint(), QPainterPath());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    // The first byte picks the distance step (0 and below count as 1 millimetre per unit), the
    // second the first measured step of the scan geometry; the rest is the reply after its
    // area and region numbers, region string and sections before ":", profile after it.
    const int step = int(int8_t(data[0]));
    const Converter converter(270, 720, data[1], 540 + data[1] % 7, 20, 30000, 30000);
    const QByteArray reply(reinterpret_cast<const char*>(data) + 2, int(size - 2));
    const int colon = reply.indexOf(':');
    const QByteArray head = colon < 0 ? reply : reply.left(colon);
    const QByteArray profile = colon < 0 ? QByteArray() : reply.mid(colon + 1);

    const RegionTypeFactory factory;
    for (const char* letter = kLetters; *letter; ++letter) {
        const std::unique_ptr<RegionType> kind(
            factory.create(SensorRegionParser::RegionTypeChar(*letter)));
        check(kind != nullptr);
        kind->setConverter(converter);
        kind->setMaxRange(30000);
        kind->setMaxSections(16);
        readAs(*kind, *letter, head, profile, step);
    }
    return 0;
}
