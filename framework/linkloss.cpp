#include "framework/linkloss.h"

#include <QLocale>

#include "framework/userdialogs.h"
#include "sensor/areasensor.h"

LinkLoss::LinkLoss(AreaSensor* sensor)
    : m_sensor(sensor)
    , m_link(sensor ? sensor->connection() : nullptr)
{}

bool LinkLoss::linkGone() const
{
    // A link reconnected on purpose under the operation (a setting that restarts the sensor)
    // is open again and not lost; one that was really lost stays lost until the operation is
    // over, because nothing connects it again before.
    return !m_link || m_link->isLost() || !m_link->isOpen();
}

bool LinkLoss::cancelRequested() const
{
    return m_cancelled || (m_sensor && m_sensor->exchangeGate().isCancelled());
}

bool LinkLoss::happened() const
{
    return linkGone() || cancelRequested();
}

bool LinkLoss::cancelled() const
{
    return !linkGone() && cancelRequested();
}

QZelConnection::LossReason LinkLoss::reason() const
{
    return m_link ? m_link->lossReason() : QZelConnection::NotLost;
}

QString LinkLoss::cause() const
{
    // A link that went is what the user must know first, cancelled or not.
    if (cancelled()) {
        return tr("it was cancelled");
    }
    return causeText(reason());
}

QString LinkLoss::stopped(const QString& operation) const
{
    return tr("%1 stopped: %2.").arg(operation, cause());
}

QString LinkLoss::cancelledText(const QString& operation)
{
    return tr("%1 stopped: %2.").arg(operation, tr("it was cancelled"));
}

QString LinkLoss::laterParts() const
{
    const QString text = m_sensor ? m_sensor->exchangeGate().laterParts() : QString();
    return text.isEmpty() ? QString() : QLatin1Char('\n') + text;
}

QString LinkLoss::protectionNotGivenBackText() const
{
    if (linkGone()) {
        return tr("The sensor's protection could not be confirmed given back: %1.").arg(cause()) +
               QLatin1Char('\n') +
               tr("The window gives the sensor its protection back when the link is taken up "
                  "again.");
    }
    // What the user may do about it: the window tries again by itself at each of these.
    return tr("The sensor's protection could not be confirmed given back: %1.")
               .arg(tr("the sensor refused the command")) +
           QLatin1Char('\n') +
           tr("The window asks the sensor again to take its protection back at the next write, "
              "the next switch to monitoring mode, a disconnect or the end of the program.");
}

void LinkLoss::report(UserDialogs* dialogs, QWidget* parent, const QString& text) const
{
    if (m_sensor) {
        m_sensor->exchangeGate().noteStopTold();
    }
    dialogs->message(cancelled() ? UserDialogs::Warning : UserDialogs::Critical, parent,
                     QCoreApplication::applicationName(), text, QString(), QMessageBox::Ok,
                     QMessageBox::NoButton);
}

QString LinkLoss::causeText(QZelConnection::LossReason reason)
{
    return reason == QZelConnection::SensorSilent ? tr("the sensor stopped answering")
                                                  : tr("the link to the sensor was lost");
}

QString LinkLoss::stateText(QZelConnection::LossReason reason)
{
    return reason == QZelConnection::SensorSilent ? tr("The sensor stopped answering")
                                                  : tr("The link to the sensor was lost");
}

QString LinkLoss::listText(const QStringList& items)
{
    return items.isEmpty() ? tr("none") : QLocale().createSeparatedList(items);
}
