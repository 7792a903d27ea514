#ifndef LINKLOSS_H
#define LINKLOSS_H

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "sensor/qzelconnection.h"

class AreaSensor;

/// Whether the sensor link an operation started on went away while it ran, and how to say so:
/// the link is remembered when the operation starts and asked once an exchange has failed, so
/// that a loss is told as one, not as a refusal of the sensor's.
class LinkLoss
{
    Q_DECLARE_TR_FUNCTIONS(LinkLoss)

public:
    /// Remembers the link `sensor` talks through now.
    explicit LinkLoss(AreaSensor* sensor);

    /// The link is lost (its far end gone, its sensor silent) or closed; an operation that finds
    /// it so stops, and nothing of it goes to a link that comes later.
    bool happened() const;
    QZelConnection::LossReason reason() const;
    /// What happened, as the end of a sentence: "the link to the sensor was lost" or "the
    /// sensor stopped answering".
    QString cause() const;
    /// "`operation` stopped: `cause`."; `operation` names what was under way ("Writing the
    /// areas").
    QString stopped(const QString& operation) const;

    static QString causeText(QZelConnection::LossReason reason);
    /// The items as one list in the interface's language ("a, b and c"); "none" for none.
    static QString listText(const QStringList& items);
    /// The state of a link lost for `reason`, for the status bar.
    static QString stateText(QZelConnection::LossReason reason);

private:
    QPointer<QZelConnection> m_link;
};

#endif
