#include "tools/scrambler/scrambledcontainer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/configfile.h"

QByteArray scrambleBody(char version, char flags, const QByteArray& plainBody)
{
    QByteArray container;
    container.append(version);
    container.append(flags);
    char previous = 0;
    for (int i = 0; i < plainBody.size(); ++i) {
        const char key = char((kSmartCryptKey >> (8 * (i % 8))) & 0xFF);
        const char scrambled = char(plainBody.at(i) ^ previous ^ key);
        container.append(scrambled);
        previous = scrambled;
    }
    return container;
}

QByteArray scrambleContainer(const QByteArray& payload, int flags, char filler)
{
    const QByteArray data = (flags & 1) ? qCompress(payload) : payload;
    QByteArray body(1, filler);
    if (flags & 2) {
        const quint16 checksum = qChecksum(data.constData(), uint(data.size()));
        body.append(char(checksum >> 8));
        body.append(char(checksum & 0xFF));
    } else if (flags & 4) {
        body.append(QCryptographicHash::hash(data, QCryptographicHash::Sha1));
    }
    body.append(data);
    return scrambleBody(3, char(flags), body);
}

QByteArray scrambledFile(const QByteArray& payload, int flags)
{
    return qCompress(scrambleContainer(payload, flags));
}

bool writeFixtureFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeScrambledFile(const QString& path, const QByteArray& payload, int flags)
{
    return writeFixtureFile(path, scrambledFile(payload, flags));
}
