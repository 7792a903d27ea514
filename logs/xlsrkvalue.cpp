#include "logs/xlsrkvalue.h"

#include <cmath>
#include <cstring>

namespace XlsRkValue {

namespace {

constexpr quint32 kTimes100 = 0x1;
constexpr quint32 kIntegerForm = 0x2;
constexpr qint32 kIntegerMin = -(1 << 29);
constexpr qint32 kIntegerMax = (1 << 29) - 1;

// Whether a double truncates to a signed 32-bit integer without overflow.
bool fitsInt32(double value)
{
    return value > -2147483649.0 && value < 2147483648.0;
}

double fromUpperBits(quint32 rk)
{
    const quint64 bits = static_cast<quint64>(rk & ~(kTimes100 | kIntegerForm)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

bool fromInteger(qint32 value, quint32* rk)
{
    // Outside these bounds (value x 4) loses its top bits.
    if (value < kIntegerMin || value > kIntegerMax) {
        return false;
    }
    *rk = (static_cast<quint32>(value) << 2) | kIntegerForm;
    return true;
}

bool fromDouble(double value, quint32* rk)
{
    // At most two decimals at four-decimal resolution, in truncated 32-bit arithmetic.
    const double times10000 = value * 10000.0;
    const double times100 = value * 100.0;
    if (!fitsInt32(times10000) || !fitsInt32(times100)) {
        return false;
    }
    if (static_cast<qint64>(static_cast<qint32>(times100)) * 100 !=
        static_cast<qint32>(times10000)) {
        return false;
    }
    const bool whole =
        static_cast<qint64>(static_cast<qint32>(value)) * 100 == static_cast<qint32>(times100);
    const double stored = whole ? value : times100;
    quint64 bits;
    std::memcpy(&bits, &stored, sizeof bits);
    const quint32 candidate =
        (static_cast<quint32>(bits >> 32) & ~(kTimes100 | kIntegerForm)) | (whole ? 0 : kTimes100);
    // The form keeps 18 bits of mantissa after the leading one: a value that needs more
    // (5242.89 as 524289 hundredths) would come back changed, so it goes as a full double.
    if (toDouble(candidate) != value) {
        return false;
    }
    *rk = candidate;
    return true;
}

bool isInteger(quint32 rk)
{
    // An integer in hundredths may have a fraction: 150 hundredths are 1.5, not 1.
    return (rk & kIntegerForm) && (!(rk & kTimes100) || (static_cast<qint32>(rk) >> 2) % 100 == 0);
}

qint32 toInteger(quint32 rk)
{
    const qint32 value = static_cast<qint32>(rk) >> 2;
    return (rk & kTimes100) ? value / 100 : value;
}

double toDouble(quint32 rk)
{
    const double value =
        (rk & kIntegerForm) ? static_cast<double>(static_cast<qint32>(rk) >> 2) : fromUpperBits(rk);
    // Divided rather than multiplied by 0.01, which would miss the nearest double of most
    // two-decimal values by one unit in the last place.
    return (rk & kTimes100) ? value / 100.0 : value;
}

}  // namespace XlsRkValue
