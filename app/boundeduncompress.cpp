#include "app/boundeduncompress.h"

#include <QtEndian>

#include <zlib.h>

#include "app/applogging.h"

namespace {

constexpr int kLengthFieldSize = 4;

}  // namespace

QByteArray uncompressBounded(const QByteArray& packed, int limit)
{
    Unpacking unpacking;
    const QByteArray unpacked = unpackBounded(packed, limit, &unpacking);
    warnOfUnpacking(unpacking, packed, limit);
    return unpacked;
}

void warnOfUnpacking(const Unpacking& unpacking, const QByteArray& packed, int limit)
{
    switch (unpacking.outcome) {
        case Unpacking::Unpacked:
            break;
        case Unpacking::TooShort:
            qCWarning(lcApp) << "Packed data too short:" << packed.size() << "bytes";
            break;
        case Unpacking::ClaimsTooMuch:
            qCWarning(lcApp) << "Packed data claims" << qFromBigEndian<quint32>(packed.constData())
                             << "bytes, more than the limit of" << limit;
            break;
        case Unpacking::UnpacksTooMuch:
            qCWarning(lcApp) << "Packed data unpacks to more than the limit of" << limit << "bytes";
            break;
        case Unpacking::Damaged:
            qCWarning(lcApp) << "Packed data is damaged or truncated";
            break;
    }
}

QByteArray unpackBounded(const QByteArray& packed, int limit, Unpacking* unpacking)
{
    *unpacking = Unpacking();
    if (packed.size() < kLengthFieldSize) {
        unpacking->outcome = Unpacking::TooShort;
        return QByteArray();
    }
    limit = qMax(limit, 0);
    const quint32 claimed = qFromBigEndian<quint32>(packed.constData());
    if (packed.size() == kLengthFieldSize && claimed == 0) {
        return QByteArray();
    }
    // qUncompress would allocate whatever the length field says, up to 2 GiB, before it looks
    // at a single byte of the stream; a damaged file must not be able to ask for that.
    if (claimed > quint32(limit)) {
        unpacking->outcome = Unpacking::ClaimsTooMuch;
        return QByteArray();
    }

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        unpacking->outcome = Unpacking::Damaged;
        return QByteArray();
    }
    stream.next_in =
        reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData())) + kLengthFieldSize;
    stream.avail_in = uInt(packed.size() - kLengthFieldSize);

    QByteArray unpacked(qMax(int(claimed), 1), Qt::Uninitialized);
    int result = Z_OK;
    bool tooLarge = false;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(unpacked.data()) + stream.total_out;
        stream.avail_out = uInt(unpacked.size() - int(stream.total_out));
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR)) {
            break;
        }
        if (stream.avail_out > 0) {
            // Room left and nothing more came: the input ended before the stream did.
            result = Z_DATA_ERROR;
            break;
        }
        // Like qUncompress, trust the stream over a length field that was too small, but only
        // up to the limit.
        if (unpacked.size() >= limit) {
            tooLarge = true;
            break;
        }
        unpacked.resize(int(qMin<qint64>(qint64(unpacked.size()) * 2, limit)));
    }
    const int produced = int(stream.total_out);
    inflateEnd(&stream);
    unpacking->produced = produced;

    if (tooLarge) {
        unpacking->outcome = Unpacking::UnpacksTooMuch;
        return QByteArray();
    }
    if (result != Z_STREAM_END) {
        unpacking->outcome = Unpacking::Damaged;
        return QByteArray();
    }
    unpacked.resize(produced);
    return unpacked;
}
