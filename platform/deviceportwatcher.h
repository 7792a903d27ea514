#ifndef DEVICEPORTWATCHER_H
#define DEVICEPORTWATCHER_H

#include <QFileSystemWatcher>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "platform/portwatcher.h"

/// Watches the device folder for nodes that come and go, and polls the port list as well,
/// since a folder event can be missed or come before the port is listed. Either way it tells
/// only when the set of port names has changed.
class DevicePortWatcher : public PortWatcher
{
    Q_OBJECT

public:
    struct Timing
    {
        QString folder = QStringLiteral("/dev");
        /// A plugged adapter makes several nodes at once: one look after they settle.
        int debounceMs = 200;
        int pollMs = 1000;
    };

    DevicePortWatcher(std::function<QStringList()> listPorts, const Timing& timing,
                      QObject* parent = nullptr);

    void startWatching() override;

private:
    void checkPorts();

    std::function<QStringList()> m_listPorts;
    QFileSystemWatcher m_folderWatcher;
    QTimer m_debounce;
    QTimer m_poll;
    QSet<QString> m_known;
    QString m_folder;
    bool m_watching = false;
};

#endif
