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

private:
    quint64 m_key;
};

#endif
