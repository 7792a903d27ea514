#ifndef AREAACTIONREQUESTS_H
#define AREAACTIONREQUESTS_H

#include <QObject>

/// What the area table's context menu asks of the sensor area transfer: read or write one
/// area row. The editor's menu relays its single read and single write actions through it.
class AreaActionRequests : public QObject
{
    Q_OBJECT

public:
    explicit AreaActionRequests(QObject* parent = nullptr);

signals:
    void readAreaTriggered(int index);
    void writeAreaTriggered(int index);
};

#endif
