#include "support/emulatordevice.h"

#include "sensor/qzelethernetconnection.h"
#include "sensor/qzelserialconnection.h"

EmulatorDevice::~EmulatorDevice()
{
    // The device's worker reads the link: the device goes first.
    m_device.reset();
    m_link.reset();
}

bool EmulatorDevice::start(EmulatorProcess::Link kind, const QString& model,
                           const QStringList& arguments)
{
    m_device.reset();
    m_link.reset();
    m_kind = kind;
    if (!m_emulator.start(kind, model, arguments)) {
        m_error = m_emulator.errorString();
        return false;
    }
    if (kind == EmulatorProcess::Pty) {
        m_link = std::make_unique<QZelSerialConnection>();
    } else {
        m_link = std::make_unique<QZelEthernetConnection>();
    }
    m_device = std::make_unique<KivDevice>(nullptr, m_link.get());
    m_device->setConnection(m_link.get());
    return reopen();
}

bool EmulatorDevice::reopen()
{
    const bool pty = m_kind == EmulatorProcess::Pty;
    const QByteArray name = pty ? m_emulator.ptyPath() : QByteArray("127.0.0.1");
    const long extra = pty ? 115200 : long(m_emulator.port());
    if (!m_device->open(name.constData(), extra)) {
        m_error = QStringLiteral("the link did not open: %1").arg(m_device->errorString());
        return false;
    }
    return true;
}

bool EmulatorDevice::injectFault(const QByteArray& fault)
{
    if (fault == "close") {
        m_link->close();
        return true;
    }
    return control(fault);
}
