#include "framework/linkloss.h"

#include <QLocale>

#include "sensor/areasensor.h"

LinkLoss::LinkLoss(AreaSensor* sensor)
    : m_link(sensor ? sensor->connection() : nullptr)
{}

bool LinkLoss::happened() const
{
    // A link reconnected on purpose under the operation (a setting that restarts the sensor)
    // is open again and not lost; one that was really lost stays lost until the operation is
    // over, because nothing connects it again before.
    return !m_link || m_link->isLost() || !m_link->isOpen();
}

QZelConnection::LossReason LinkLoss::reason() const
{
    return m_link ? m_link->lossReason() : QZelConnection::NotLost;
}

QString LinkLoss::cause() const
{
    return causeText(reason());
}

QString LinkLoss::stopped(const QString& operation) const
{
    return tr("%1 stopped: %2.").arg(operation, cause());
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
