#ifndef EMULATORDEVICE_H
#define EMULATORDEVICE_H

#include <QString>
#include <QStringList>
#include <memory>

#include "sensor/kivdevice.h"
#include "support/emulatorprocess.h"

/// The emulator process with an open link of the matching kind (TCP or pseudo-terminal) and a
/// device attached to it: what a device test talks to.
class EmulatorDevice
{
public:
    EmulatorDevice() = default;
    ~EmulatorDevice();

    /// False (with `errorString`) when the emulator does not come up or the link does not open.
    bool start(EmulatorProcess::Link kind, const QString& model = QStringLiteral("full"),
               const QStringList& arguments = QStringList());
    /// Opens the link again after it was closed.
    bool reopen();

    EmulatorProcess& emulator() { return m_emulator; }
    QZelConnection* link() const { return m_link.get(); }
    KivDevice& device() { return *m_device; }
    QString errorString() const { return m_error; }
    /// Sends a control line to the emulator; false when it refuses it.
    bool control(const QByteArray& line) { return m_emulator.control(line); }
    /// Sets up a fault: "close" closes the link, anything else goes to the emulator as a
    /// control line; false when the emulator refuses it.
    bool injectFault(const QByteArray& fault);

private:
    EmulatorProcess m_emulator;
    EmulatorProcess::Link m_kind = EmulatorProcess::Tcp;
    std::unique_ptr<QZelConnection> m_link;
    std::unique_ptr<KivDevice> m_device;
    QString m_error;
};

#endif
