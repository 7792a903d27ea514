#ifndef PLATFORMSERVICES_H
#define PLATFORMSERVICES_H

#include <memory>

class ConnectChord;
class DocumentOpener;
class FileAssociation;
class HostProbe;
class PortWatcher;
class SerialPortSource;
class TaskbarProgress;

/// What the shell asks of the operating system, gathered so that the main window is handed
/// them together and tests hand it fakes; nothing else in the shell calls the system.
struct PlatformServices
{
    /// The serial ports the port lists are made from.
    std::shared_ptr<SerialPortSource> serialPorts;
    /// Tells when ports come or go (an adapter plugged in or pulled out).
    std::shared_ptr<PortWatcher> portWatcher;
    /// Whether a network sensor answers before a command is sent to it.
    std::shared_ptr<HostProbe> hostProbe;
    /// Shift, Ctrl, Alt and C held at the moment a link becomes ready.
    std::shared_ptr<ConnectChord> connectChord;
    /// The main window's taskbar button: overlay icon, busy progress, Play and Stop.
    std::shared_ptr<TaskbarProgress> taskbar;
    /// Makes the desktop open project files with this program.
    std::shared_ptr<FileAssociation> fileAssociation;
    /// Opens a document (the user manual) in the desktop's viewer for it.
    std::shared_ptr<DocumentOpener> documentOpener;
};

/// The services of this desktop; needs the application object (the chord filters its events,
/// the watcher runs on its event loop).
PlatformServices systemPlatformServices();

#endif
