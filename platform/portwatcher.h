#ifndef PORTWATCHER_H
#define PORTWATCHER_H

#include <QObject>

/// Tells when serial ports have come or gone, so that the port lists are fetched again and a
/// link whose adapter was unplugged is closed.
class PortWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void portsChanged();
};

#endif
