#include "storage/areareadwriter.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "areas/areaobject.h"
#include "areas/regionobject.h"
#include "sensor/qzelconnection.h"
#include "storage/areaparameterformatter.h"
#include "storage/storagelogging.h"

AreaReadWriter::AreaReadWriter(QWidget* parent)
    : QWidget(parent)
{}

AreaReadWriter::~AreaReadWriter() = default;

void AreaReadWriter::setSensor(AreaSensor* device)
{
    m_sensor = device;
}

KivInformation* AreaReadWriter::sensorInformation() const
{
    return m_sensor ? m_sensor->getInformation(false) : nullptr;
}

int AreaReadWriter::rangeResolution() const
{
    const KivInformation* information = sensorInformation();
    // A sensor that reports 0 gets the one unit that keeps every length as it is.
    return information ? qMax(1, information->rangeResolution()) : 1;
}

int AreaReadWriter::regionReceptionMode() const
{
    return AreaPacketLayout::regionReceptionMode(sensorInformation());
}

int AreaReadWriter::areaReceptionMode() const
{
    return AreaPacketLayout::areaReceptionMode(sensorInformation());
}

AreaParameterFormatter* AreaReadWriter::formatter(int code) const
{
    return m_layout.formatter(code);
}

bool AreaReadWriter::isSupported(const QSharedPointer<AreaObject>& area) const
{
    const AreaParameterFormatter* regionFormatter = formatter(regionReceptionMode());
    if (!m_sensor || !area || !regionFormatter) {
        return true;
    }
    for (const auto& entry : *area) {
        const auto* region = qobject_cast<const RegionObject*>(entry.data());
        // A region without parameters writes none: nothing of it can be lost.
        if (region && region->parametersManager() &&
            !regionFormatter->supports(region->parametersManager())) {
            return false;
        }
    }
    return true;
}

bool AreaReadWriter::readArea(const QSharedPointer<AreaObject>& area)
{
    m_lastReplies.clear();
    // Without a sensor nothing is read: the area keeps what it held, which is not the
    // sensor's, so the read must not count as done.
    KivInformation* information = sensorInformation();
    if (!area || !m_sensor || !m_sensor->isConnected() || !information) {
        return false;
    }
    area->beginUpdate();
    const int regionCount = information->maxRegions();
    const int resolution = rangeResolution();
    const int mode = regionReceptionMode();
    if (area->size() < regionCount) {
        area->endUpdate();
        return false;
    }
    Packets replies;
    bool everyReply = true;
    for (int i = 0; i < regionCount; ++i) {
        const QSharedPointer<AbstractRegionObject> region = area->at(i);
        if (!region) {
            continue;
        }
        if (i > 0) {
            // A slow sensor takes a while per region: the overlay repaints and takes a Cancel
            // between two (which the caller heeds after the area).
            QCoreApplication::processEvents();
        }
        if (!m_sensor || !m_sensor->isConnected()) {
            everyReply = false;
            break;
        }
        const QByteArray reply = m_sensor
                                     ? m_sensor->getRegion(area->id(), region->id(),
                                                           AreaSensor::RegionReceptionMode(mode))
                                     : QByteArray();
        everyReply = everyReply && !reply.isEmpty();
        replies.insert(region->id(), reply);
    }
    m_lastReplies = replies;
    const Converter converter = m_sensor ? m_sensor->getAreaConverter() : Converter();
    const bool parsed = parseRegionReplies(area, replies, resolution, converter, formatter(mode),
                                           formatter(areaReceptionMode()));
    area->endUpdate();
    return everyReply && parsed;
}

bool AreaReadWriter::writeArea(const QSharedPointer<AreaObject>& area, WriteProgress* progress)
{
    WriteProgress done;
    const auto tell = qScopeGuard([&progress, &done] {
        if (progress) {
            *progress = done;
        }
    });
    m_lastSent = Sent();
    KivInformation* information = sensorInformation();
    if (!area || !m_sensor || !m_sensor->isConnected() || !information) {
        return false;
    }
    const int mode = regionReceptionMode();
    QSet<int> cut;
    const Packets packets =
        m_layout.packets(area, *information, m_sensor->getAreaConverter(), &cut);

    // Everything is checked before the first packet goes out: a refusal half-way would leave
    // the sensor with part of the new area and part of the old one.
    const int refused = AreaPacketLayout::refusedPosition(packets, cut);
    if (refused >= 0) {
        qCWarning(lcStorage).noquote()
            << "area" << area->id() << "region" << refused << "refused before sending";
        reportWriteFailure(area, refused);
        return false;
    }
    int position = 0;
    for (auto it = packets.cbegin(); it != packets.cend(); ++it, ++position) {
        // Keeps the progress overlay alive between the long region writes.
        QCoreApplication::processEvents();
        if (!m_sensor || !m_sensor->isConnected()) {
            return false;
        }
        // A request that went out and was never answered may have changed the sensor's
        // region all the same: the caller must know it went.
        bool sent = false;
        const QMetaObject::Connection watch = connect(
            m_sensor->connection(), &QZelConnection::dataSent, this,
            [&sent](const QByteArray& frame) { sent = sent || !frame.isEmpty(); },
            Qt::DirectConnection);
        const bool taken = m_sensor->setArea(it.value(), AreaSensor::RegionReceptionMode(mode));
        disconnect(watch);
        if (sent) {
            done.sent = position + 1;
        }
        if (!taken) {
            if (sent) {
                m_lastSent.unanswered.insert(it.key(), it.value());
            }
            // Only the sensor refuses a region: one whose request never went out (a cancel
            // kept it back, or the link went) is the caller's to tell.
            if (sent && m_sensor && m_sensor->isConnected()) {
                reportWriteFailure(area, position);
            }
            return false;
        }
        done.acknowledged = position + 1;
        m_lastSent.taken.insert(it.key(), it.value());
    }
    return true;
}

void AreaReadWriter::reportWriteFailure(const QSharedPointer<AreaObject>& area, int position)
{
    const KivInformation* information = sensorInformation();
    const QString kind =
        information && information->supportsExcluded() ? tr("area set") : tr("area");
    const QSharedPointer<AbstractRegionObject> region =
        position >= 0 && position < area->size() ? area->at(position) : nullptr;
    const QString text =
        tr("Area writing had errors: %0 %1, %2\nThe area was not written to the device.")
            .arg(kind, area->label(), region ? region->label() : QString());
    dialogs()->critical(this, QCoreApplication::applicationName(), text);
}
