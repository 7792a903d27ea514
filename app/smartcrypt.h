#ifndef SMARTCRYPT_H
#define SMARTCRYPT_H

#include <QByteArray>
#include <QString>

/// Reads the scrambled container in which configuration and profile files are shipped.
class SmartCrypt
{
public:
    explicit SmartCrypt(quint64 key);
    virtual ~SmartCrypt();

    /// The descrambled payload of the file at `path`; empty when it cannot be read or is not a
    /// sound container.
    QByteArray readFile(const QString& path) const;

    /// The payload of an unpacked container; empty when the container is short, of another
    /// version, or fails its checksum or digest.
    QByteArray descramble(QByteArray container) const;

    /// The payload of an unpacked container as it is stored there: still packed when `packed`
    /// is set, so that a caller may unpack it within bounds of its own. Empty, as for
    /// `descramble`, when the container is not sound.
    QByteArray unwrap(QByteArray container, bool* packed) const;

private:
    quint64 m_key;
};

#endif
