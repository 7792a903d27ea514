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

    /// Takes the ports there are now as the known ones and tells of changes from then on;
    /// once is enough. Looking for ports the first time takes a while, which a program
    /// starting up spends once its window is on the screen.
    virtual void startWatching() {}

signals:
    void portsChanged();
};

#endif
