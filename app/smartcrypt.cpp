#include "app/smartcrypt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include "app/applogging.h"
#include "app/boundeduncompress.h"

namespace {

constexpr char kContainerVersion = 3;
constexpr int kHeaderSize = 2;
constexpr int kChecksumSize = 2;
constexpr int kDigestSize = 20;
// A long file is read while the interface is up: it gets its events again within this many
// milliseconds. Handing them over after every byte cost a system call per byte, which made up
// the larger part of every start-up.
constexpr qint64 kEventsIntervalMs = 10;
// How many bytes are descrambled between two looks at the clock.
constexpr int kClockStride = 4096;

enum ContainerFlag
{
    Compressed = 1,
    ChecksumPresent = 2,
    DigestPresent = 4,
};

}  // namespace

SmartCrypt::SmartCrypt(quint64 key)
    : m_key(key)
{}

SmartCrypt::~SmartCrypt() = default;

QByteArray SmartCrypt::readFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    const QByteArray packed = file.readAll();
    file.close();
    return descramble(uncompressBounded(packed));
}

QByteArray SmartCrypt::descramble(QByteArray container) const
{
    bool packed = false;
    const QByteArray payload = unwrap(std::move(container), &packed);
    return packed ? uncompressBounded(payload) : payload;
}

QByteArray SmartCrypt::unwrap(QByteArray container, bool* packed) const
{
    *packed = false;
    if (container.size() < kHeaderSize + 1) {
        return QByteArray();
    }
    if (container.at(0) != kContainerVersion) {
        qCWarning(lcApp) << "Invalid version or not a cyphertext.";
        return QByteArray();
    }
    const int flags = quint8(container.at(1));
    container.remove(0, kHeaderSize);

    // Each byte is chained to the scrambled byte before it, so the walk runs strictly forward.
    char* bytes = container.data();
    char previous = 0;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (int i = 0; i < container.size(); ++i) {
        if (i % kClockStride == kClockStride - 1 && sinceEvents.hasExpired(kEventsIntervalMs)) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        const char scrambled = bytes[i];
        const char key = char((m_key >> (8 * (i % 8))) & 0xFF);
        bytes[i] = char(scrambled ^ previous ^ key);
        previous = scrambled;
    }
    container.remove(0, 1);  // the filler byte

    if (flags & ChecksumPresent) {
        if (container.size() < kChecksumSize) {
            return QByteArray();
        }
        const quint16 expected = quint16((quint8(container.at(0)) << 8) | quint8(container.at(1)));
        container.remove(0, kChecksumSize);
        if (qChecksum(container.constData(), uint(container.size())) != expected) {
            return QByteArray();
        }
    } else if (flags & DigestPresent) {
        if (container.size() < kDigestSize) {
            return QByteArray();
        }
        const QByteArray expected = container.left(kDigestSize);
        container.remove(0, kDigestSize);
        if (QCryptographicHash::hash(container, QCryptographicHash::Sha1) != expected) {
            return QByteArray();
        }
    }
    *packed = (flags & Compressed) != 0;
    return container;
}
