#include "platform/deviceportwatcher.h"

#include <QTimer>

namespace {

QSet<QString> toSet(const QStringList& names)
{
    return QSet<QString>(names.cbegin(), names.cend());
}

}  // namespace

DevicePortWatcher::DevicePortWatcher(std::function<QStringList()> listPorts, const Timing& timing,
                                     QObject* parent)
    : PortWatcher(parent)
    , m_listPorts(std::move(listPorts))
    , m_folder(timing.folder)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(timing.debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &DevicePortWatcher::checkPorts);
    connect(&m_folderWatcher, &QFileSystemWatcher::directoryChanged, &m_debounce,
            qOverload<>(&QTimer::start));
    m_poll.setInterval(timing.pollMs);
    connect(&m_poll, &QTimer::timeout, this, &DevicePortWatcher::checkPorts);
}

void DevicePortWatcher::startWatching()
{
    if (m_watching) {
        return;
    }
    m_watching = true;
    m_known = toSet(m_listPorts());
    m_folderWatcher.addPath(m_folder);
    m_poll.start();
}

void DevicePortWatcher::checkPorts()
{
    QSet<QString> current = toSet(m_listPorts());
    if (current == m_known) {
        return;
    }
    m_known = std::move(current);
    emit portsChanged();
}
