#include "app/sensoridentity.h"

#include <QFileInfo>
#include <QtEndian>

#include "platform/tcpstream.h"
#include "sensor/qzelconnection.h"

QString normalisedLinkAddress(bool network, const QString& name, long port)
{
    if (!network) {
        // A port named through a link (the by-id names, a link of one's own) is the device
        // file it leads to; one that is not there keeps its name.
        const QString device = QFileInfo(name).canonicalFilePath();
        return device.isEmpty() ? name : device;
    }
    // The link itself takes "localhost" for the loopback address, in any case.
    const QString host = name.trimmed().toLower();
    QString written = host;
    quint32 address = 0;
    if (host == QLatin1String("localhost")) {
        written = QStringLiteral("127.0.0.1");
    } else if (TcpStream::parseAddress(host.toLatin1(), &address)) {
        const quint32 value = qFromBigEndian(address);
        written = QStringLiteral("%1.%2.%3.%4")
                      .arg(value >> 24)
                      .arg((value >> 16) & 0xFF)
                      .arg((value >> 8) & 0xFF)
                      .arg(value & 0xFF);
    }
    return written + QLatin1Char(':') + QString::number(port);
}

QString normalisedLinkAddress(const QZelConnection& link)
{
    return normalisedLinkAddress(link.type() == QZelConnection::EthernetConnectionType,
                                 QString::fromLatin1(link.name()), link.extra());
}

QString sensorIdentity(const QByteArray& product, const QByteArray& serialNumber,
                       const QString& normalisedAddress)
{
    const QByteArray serial = serialNumber.trimmed();
    if (serial.isEmpty()) {
        return QStringLiteral("address ") + normalisedAddress;
    }
    return QStringLiteral("sensor ") + QString::fromLatin1(product.trimmed()) + QLatin1Char(' ') +
           QString::fromLatin1(serial);
}
