#include "storage/sensorareamanager.h"

#include <QCoreApplication>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/linkloss.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"
#include "storage/areaactionrequests.h"
#include "storage/areareadwriter.h"

SensorAreaManager::SensorAreaManager(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_readWriter(new AreaReadWriter(this))
{}

SensorAreaManager::~SensorAreaManager() = default;

AreaReadWriter* SensorAreaManager::readWriter() const
{
    return m_readWriter.data();
}

QString SensorAreaManager::title() const
{
    return tr("Sensor Area Manager");
}

void SensorAreaManager::setSensor(AreaSensor* newDevice)
{
    if (newDevice == device.data()) {
        return;
    }
    if (device) {
        disconnect(device, nullptr, this, nullptr);
    }
    device = newDevice;
    if (newDevice) {
        m_readWriter->setSensor(newDevice);
        connect(newDevice, &AreaSensor::communicationReady, this,
                &SensorAreaManager::sensorCommunicationReady);
    }
}

void SensorAreaManager::setAreaModel(AreaTableModel* model)
{
    if (model != m_areaModel.data()) {
        m_areaModel = model;
    }
}

void SensorAreaManager::setAreaActionMenu(AreaActionRequests* menu)
{
    if (menu == m_actionMenu.data()) {
        return;
    }
    if (m_actionMenu) {
        disconnect(m_actionMenu, nullptr, this, nullptr);
    }
    m_actionMenu = menu;
    if (menu) {
        connect(menu, &AreaActionRequests::readAreaTriggered, this,
                &SensorAreaManager::readOneAreaFromSensor);
        connect(menu, &AreaActionRequests::writeAreaTriggered, this,
                &SensorAreaManager::writeOneAreaToSensor);
    }
}

void SensorAreaManager::setAreaParameterType(int type)
{
    m_readWriter->setAreaParameterType(type);
}

void SensorAreaManager::sensorCommunicationReady() {}

QVector<bool> SensorAreaManager::areaErrorFlags(const QByteArray& failures, int maxAreas,
                                                int maxRegions)
{
    if (maxAreas < 2) {
        return QVector<bool>();
    }
    const int rows = maxAreas - 1;
    if (maxRegions < 1 || failures.size() != qint64(rows) * maxRegions) {
        return QVector<bool>(rows, true);
    }
    QVector<bool> flags(rows, false);
    for (int k = 0; k < rows; ++k) {
        flags[k] = failures.mid(k * maxRegions, maxRegions).contains('1');
    }
    return flags;
}

bool SensorAreaManager::canTransfer() const
{
    // A sensor whose information was refused has no area counts to transfer by.
    return !m_transferring && device && device->isConnected() && m_areaModel &&
           device->getInformation(false)->isValid();
}

bool SensorAreaManager::supportsAreaCommit() const
{
    return device && device->getInformation(false)->supportsAreaCommit();
}

bool SensorAreaManager::readRemoteArea(int row)
{
    const QSharedPointer<AreaObject> area = m_areaModel->remoteArea(row);
    // A read cut short has parsed the regions that came: the copy would hold part of the
    // sensor's area and part of what it held before, which a later Write All or Reset took for
    // an area of the sensor's.
    const QString before = m_areaModel->remoteContent(row);
    m_readWriter->setDialogs(dialogs());
    if (m_readWriter->readArea(area)) {
        return true;
    }
    if (m_areaModel && m_areaModel->remoteContent(row) != before) {
        m_areaModel->setRemoteContent(row, before);
    }
    return false;
}

bool SensorAreaManager::readAreaRow(int row)
{
    const KivInformation* information = device ? device->getInformation(false) : nullptr;
    const QSharedPointer<AreaObject> area = m_areaModel ? m_areaModel->remoteArea(row) : nullptr;
    if (!information || information->maxAreas() <= 0 || !area || area->isLaserOffOrOutputDemo()) {
        return false;
    }
    // A project may hold fewer regions than the sensor, and a write leaves the sensor's copy
    // that short; the sensor still has every region, and the read needs room for them all.
    area->setRegionCount(information->maxRegions());
    if (readRemoteArea(row)) {
        m_areaModel->resetArea(row);
        // The row's change takes a failed transfer's mark away only where the row held
        // something else than the sensor gave now.
        m_areaModel->setError(row, false);
        emit areaReadFromSensor(row);
        return true;
    }
    markInDoubt(row);
    return false;
}

void SensorAreaManager::markInDoubt(int row)
{
    if (!m_areaModel) {
        return;
    }
    m_areaModel->setError(row, true);
    emit areaInDoubt(row);
}

void SensorAreaManager::markNotRead(int row)
{
    if (!m_areaModel) {
        return;
    }
    m_areaModel->setError(row, true);
    emit areaNotRead(row);
}

void SensorAreaManager::setUnknownTest(const std::function<bool(int)>& test)
{
    m_unknownTest = test;
}

void SensorAreaManager::setChangeTest(const std::function<bool(int)>& test)
{
    m_changeTest = test;
}

bool SensorAreaManager::isChanged(int row) const
{
    if (!m_areaModel) {
        return false;
    }
    return m_changeTest ? m_changeTest(row) : m_areaModel->isAreaChanged(row);
}

bool SensorAreaManager::needsWrite(int row, bool force) const
{
    if (!m_areaModel || (!force && !isChanged(row))) {
        return false;
    }
    const QSharedPointer<AreaObject> area = m_areaModel->localArea(row);
    return area && !area->isLaserOffOrOutputDemo();
}

bool SensorAreaManager::writeAreaRow(int row, bool force, AreaReadWriter::WriteProgress* progress)
{
    if (progress) {
        *progress = AreaReadWriter::WriteProgress();
    }
    if (!needsWrite(row, force)) {
        return true;
    }
    const QSharedPointer<AreaObject> area = m_areaModel->localArea(row);
    if (!m_readWriter->isSupported(area)) {
        dialogs()->warn(this, QCoreApplication::applicationName(),
                        tr("Area %1 contains unsupported parameter settings.").arg(area->id()) +
                            '\n' + tr("Unsupported parameters would revert to its default."));
    }
    m_readWriter->setDialogs(dialogs());
    AreaReadWriter::WriteProgress done;
    const bool written = m_readWriter->writeArea(area, &done);
    m_sent.insert(row, m_readWriter->lastSent());
    if (progress) {
        *progress = done;
    }
    if (!written) {
        m_awaitingCommit.removeAll(row);
        // A link lost before the first region went out leaves the sensor's area as it was.
        // Once one went, answered or not, the sensor may hold part of the new area: marked.
        if (done.sent > 0 || (device && device->isConnected())) {
            markInDoubt(row);
        }
        return false;
    }
    if (supportsAreaCommit()) {
        // Taken, not yet kept: the row stays changed until the commit says so.
        if (!m_awaitingCommit.contains(row)) {
            m_awaitingCommit.append(row);
        }
        return true;
    }
    confirmWritten(row);
    return true;
}

void SensorAreaManager::confirmWritten(int row)
{
    m_areaModel->cleanArea(row);
    m_areaModel->setError(row, false);
    emit areaWrittenToSensor(row);
}

// The sensor puts the areas written to it to use only with the commit: an area taken without one
// is not what the sensor holds. It stays the user's change, marked, so that the next write gives
// it again with its commit; called the sensor's, it dropped out of every later Write All. The
// stop's message names it as sent and not committed.
void SensorAreaManager::dropUncommitted(const WriteOutcome& outcome)
{
    QList<int> sent = m_awaitingCommit;
    m_awaitingCommit.clear();
    // The row the stop came in: some of its regions went out, each of which the sensor may
    // have taken, and a read of it may give back the window's copy though none is in use.
    if (outcome.commits && outcome.cutRow >= 0 && !sent.contains(outcome.cutRow)) {
        sent.append(outcome.cutRow);
    }
    for (int row : sent) {
        emit areaNotCommitted(row);
    }
}

bool SensorAreaManager::checkAreaErrors(const LinkLoss& loss, const QList<int>& passedOver)
{
    const QList<int> written = m_awaitingCommit;
    m_awaitingCommit.clear();
    // Nothing is committed over a link that is gone; the rows written stay changed, as not kept.
    if (!m_areaModel || !supportsAreaCommit() || loss.happened()) {
        return false;
    }
    // The commit and its failure string are the concrete sensor's commands.
    auto* sensor = qobject_cast<KivDevice*>(device.data());
    const bool committed = sensor && sensor->areaCommit();
    // The progress of a write whose verdict is in, or will not come, is over: left standing, it
    // told the user behind the box that the write was still under way.
    if (sensor && loss.cancelled()) {
        hideProgress();
        return reportCancelledCommit(loss, written, committed, passedOver);
    }
    if (committed) {
        for (int row : written) {
            confirmWritten(row);
        }
        return false;
    }
    if (loss.happened()) {
        // The commit went out and its verdict did not come back. It is asked of no other link:
        // a sensor connected later knows nothing of this commit. Whether the sensor keeps the
        // areas is not known: they stay the user's, in doubt, so that the next Write All gives
        // them again.
        for (int row : written) {
            if (row < m_areaModel->rowCount()) {
                markInDoubt(row);
                emit areaNotCommitted(row);
            }
        }
        hideProgress();
        loss.report(dialogs(), this,
                    loss.stopped(tr("Writing the areas")) + '\n' +
                        (written.size() == 1
                             ? tr("The sensor took %1, but its verdict on the commit did not "
                                  "come: whether it keeps it is not known.")
                             : tr("The sensor took %1, but its verdict on the commit did not "
                                  "come: whether it keeps them is not known."))
                            .arg(LinkLoss::listText(areaItems(written))) +
                        loss.laterParts() +
                        (passedOver.isEmpty() ? QString() : '\n' + unwritableText(passedOver)));
        return true;
    }
    const KivInformation* information = device ? device->getInformation(false) : nullptr;
    const int maxAreas = information ? information->maxAreas() : 0;
    const int maxRegions = information ? information->maxRegions() : 0;
    const QByteArray failures = sensor ? sensor->getWriteFailureArea() : QByteArray();
    QVector<bool> flags = areaErrorFlags(failures, maxAreas, maxRegions);
    // The sensor refused the commit: a string that names no region explains nothing, and
    // nothing written may pass for kept.
    if (!flags.contains(true)) {
        flags.fill(true);
    }
    QList<int> failed;
    for (int k = 0; k < flags.size(); ++k) {
        const int row = k + 1;
        if (flags.at(k)) {
            markInDoubt(row);
            // What this write gave the sensor stays there unused after the refusal.
            if (written.contains(row)) {
                emit areaNotCommitted(row);
            }
            failed.append(row);
        } else if (written.contains(row)) {
            // Only rows written in this operation are cleared: a row whose own write failed
            // keeps its mark whatever the string says of it.
            confirmWritten(row);
        }
    }
    if (failed.isEmpty()) {
        return false;
    }
    hideProgress();
    QString text;
    if (failed.size() == flags.size()) {
        text = tr("All areas writing had errors.");
    } else {
        text = tr("Area writing had errors.");
        for (int row : failed) {
            text += '\n' + tr("Area %1").arg(row);
        }
    }
    dialogs()->critical(this, QCoreApplication::applicationName(), text);
    return false;
}

void SensorAreaManager::reportReadFailures(const QList<int>& rows)
{
    if (rows.isEmpty()) {
        return;
    }
    QString text =
        tr("Area reading had errors.") + '\n' + tr("Please configure the following areas again:");
    for (int row : rows) {
        text += '\n' + tr("Area %1").arg(row);
    }
    dialogs()->critical(this, QCoreApplication::applicationName(), text);
}
