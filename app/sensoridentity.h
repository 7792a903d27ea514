#ifndef SENSORIDENTITY_H
#define SENSORIDENTITY_H

#include <QByteArray>
#include <QString>

class QZelConnection;

/// The address of a link written one way, whatever spelling reached it: a network sensor's
/// host as its dotted address ("localhost" as the loopback address) with the port, a serial
/// sensor's port as the device file it leads to.
QString normalisedLinkAddress(bool network, const QString& name, long port);
/// The same for the address `link` reaches.
QString normalisedLinkAddress(const QZelConnection& link);

/// Which sensor it is, as far as the program knows, to tell one sensor from another whichever
/// address reached it: its product and serial number when it gave one, else its address as
/// `normalisedLinkAddress` writes it.
QString sensorIdentity(const QByteArray& product, const QByteArray& serialNumber,
                       const QString& normalisedAddress);

#endif
