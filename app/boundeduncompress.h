#ifndef BOUNDEDUNCOMPRESS_H
#define BOUNDEDUNCOMPRESS_H

#include <QByteArray>

/// The most that one packed layer of a configuration or profile file may unpack to.
constexpr int kMaxUnpackedSize = 16 * 1024 * 1024;

/// How an unpacking within a limit ended.
struct Unpacking
{
    enum Outcome
    {
        Unpacked,
        /// Shorter than the length field.
        TooShort,
        /// The length field claims more than the limit: nothing was unpacked.
        ClaimsTooMuch,
        /// The stream gave more than the limit: unpacking stopped there.
        UnpacksTooMuch,
        Damaged
    };

    Outcome outcome = Unpacked;
    /// Bytes the stream gave before it ended or was stopped, whatever the outcome.
    qint64 produced = 0;
};

/// Unpacks Qt's length-plus-zlib framing (what qCompress writes and qUncompress reads), but
/// gives an empty result and a warning for anything that would unpack to more than `limit`
/// bytes, whatever its length field claims, and for damaged or truncated data.
QByteArray uncompressBounded(const QByteArray& packed, int limit = kMaxUnpackedSize);

/// As `uncompressBounded`, without a word: `unpacking` tells how it ended and what it cost.
QByteArray unpackBounded(const QByteArray& packed, int limit, Unpacking* unpacking);

/// The warning `uncompressBounded` writes for what `unpacking` tells of `packed`; none when
/// it was unpacked.
void warnOfUnpacking(const Unpacking& unpacking, const QByteArray& packed, int limit);

#endif
