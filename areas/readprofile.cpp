#include "areas/readprofile.h"

#include <QStringList>

namespace {

constexpr int kDistanceWidth = 4;
// A distance of the sensor's field: four hexadecimal digits, in units of its resolution.
constexpr int kLargestUnits = 0xFFFF;
// Beyond any scan: a profile text may come from a file.
constexpr int kMostValues = 2 * 4096;
constexpr int kLargestDistance = kLargestUnits * 1000;

bool hexDigits(const QByteArray& text, int from, int* value)
{
    int result = 0;
    for (int i = from; i < from + kDistanceWidth; ++i) {
        const char c = text.at(i);
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        result = result * 16 + digit;
    }
    *value = result;
    return true;
}

}  // namespace

bool readProfileFromPacket(const QByteArray& text, int resolution, ReadProfile* profile)
{
    *profile = ReadProfile();
    if (text.isEmpty()) {
        return false;
    }
    const bool twoValues = text.at(0) == 'Y';
    const int entry = twoValues ? 2 * kDistanceWidth : kDistanceWidth;
    const int length = text.size() - 1;
    if (length <= 0 || length % entry != 0 || length / kDistanceWidth > kMostValues ||
        resolution <= 0 || resolution > kLargestDistance / kLargestUnits) {
        return false;
    }
    ReadProfile read;
    read.twoValues = twoValues;
    read.distances.reserve(length / kDistanceWidth);
    for (int position = 1; position < text.size(); position += kDistanceWidth) {
        int units = 0;
        if (!hexDigits(text, position, &units)) {
            return false;
        }
        read.distances.append(units * resolution);
    }
    *profile = read;
    return true;
}

QString readProfileText(const ReadProfile& profile)
{
    QStringList items;
    items.reserve(profile.distances.size() + 1);
    items.append(profile.twoValues ? QStringLiteral("Y") : QStringLiteral("X"));
    for (int distance : profile.distances) {
        items.append(QString::number(distance));
    }
    return items.join(QLatin1Char(','));
}

bool readProfileFromText(const QString& text, ReadProfile* profile)
{
    *profile = ReadProfile();
    const QStringList items = text.split(QLatin1Char(','));
    if (items.size() < 2 || items.size() - 1 > kMostValues ||
        (items.first() != QLatin1String("X") && items.first() != QLatin1String("Y"))) {
        return false;
    }
    ReadProfile read;
    read.twoValues = items.first() == QLatin1String("Y");
    if (read.twoValues && (items.size() - 1) % 2 != 0) {
        return false;
    }
    read.distances.reserve(items.size() - 1);
    for (int i = 1; i < items.size(); ++i) {
        bool ok = false;
        const int distance = items.at(i).trimmed().toInt(&ok);
        if (!ok || distance < 0 || distance > kLargestDistance) {
            return false;
        }
        read.distances.append(distance);
    }
    *profile = read;
    return true;
}
