#include "app/platformservices.h"

#include <QStringList>

#include "framework/taskbarprogress.h"
#include "platform/desktopdocumentopener.h"
#include "platform/deviceportwatcher.h"
#include "platform/installedfileassociation.h"
#include "platform/keyboardconnectchord.h"
#include "platform/pinghostprobe.h"
#include "sensor/systemserialportsource.h"

PlatformServices systemPlatformServices()
{
    PlatformServices services;
    services.serialPorts = std::make_shared<SystemSerialPortSource>();
    // The watcher polls the same list the port boxes show, so that what it tells about is
    // what the user would see change.
    std::weak_ptr<SerialPortSource> ports = services.serialPorts;
    auto listNames = [ports] {
        QStringList names;
        if (const auto source = ports.lock()) {
            for (const SerialPortEntry& entry : source->ports()) {
                names.append(QString::fromLocal8Bit(entry.port));
            }
        }
        return names;
    };
    services.portWatcher =
        std::make_shared<DevicePortWatcher>(listNames, DevicePortWatcher::Timing());
    services.hostProbe = std::make_shared<PingHostProbe>();
    services.connectChord = std::make_shared<KeyboardConnectChord>();
    services.taskbar = TaskbarProgress::create();
    services.fileAssociation = std::make_shared<InstalledFileAssociation>();
    services.documentOpener = std::make_shared<DesktopDocumentOpener>();
    return services;
}
