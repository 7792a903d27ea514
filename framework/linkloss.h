#ifndef LINKLOSS_H
#define LINKLOSS_H

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "sensor/qzelconnection.h"

class AreaSensor;
class QWidget;
class UserDialogs;

/// Whether the operation on the sensor that began with this object was cut short while it ran,
/// and how to say so: the link it started on went away, or the user cancelled it. The link is
/// remembered when the operation starts and asked once an exchange has failed, so that a loss
/// is told as one, not as a refusal of the sensor's.
class LinkLoss
{
    Q_DECLARE_TR_FUNCTIONS(LinkLoss)

public:
    /// Remembers the link `sensor` talks through now.
    explicit LinkLoss(AreaSensor* sensor);

    /// The link is lost (its far end gone, its sensor silent) or closed, or the operation was
    /// cancelled; an operation that finds it so stops, and nothing of it goes to a link that
    /// comes later.
    bool happened() const;
    QZelConnection::LossReason reason() const;
    /// Only the user's cancel stopped it: the link still works.
    bool cancelled() const;
    /// The operation's own Cancel was pressed (one that is not a sequence's of the sensor).
    void setCancelled() { m_cancelled = true; }
    /// What happened, as the end of a sentence: "the link to the sensor was lost", "the sensor
    /// stopped answering" or "it was cancelled".
    QString cause() const;
    /// "`operation` stopped: `cause`."; `operation` names what was under way ("Writing the
    /// areas").
    QString stopped(const QString& operation) const;
    /// What the request this operation belongs to leaves undone after it, on a line of its own
    /// ("\nNot written either: ..."); empty when nothing.
    QString laterParts() const;
    /// Why the sensor's protection, lifted for this operation, could not be confirmed given back,
    /// and what becomes of it: a link gone leaves it to the window, which gives it back once it
    /// has the sensor again; a sensor still linked refused it.
    QString protectionNotGivenBackText() const;
    /// Shows `text`: as an error when the link went, as a warning after a cancel.
    void report(UserDialogs* dialogs, QWidget* parent, const QString& text) const;

    static QString causeText(QZelConnection::LossReason reason);
    /// "`operation` stopped: it was cancelled.", for an operation that no LinkLoss follows.
    static QString cancelledText(const QString& operation);
    /// The items as one list in the interface's language ("a, b and c"); "none" for none.
    static QString listText(const QStringList& items);
    /// The state of a link lost for `reason`, for the status bar.
    static QString stateText(QZelConnection::LossReason reason);

private:
    bool linkGone() const;
    bool cancelRequested() const;

    QPointer<AreaSensor> m_sensor;
    QPointer<QZelConnection> m_link;
    bool m_cancelled = false;
};

#endif
