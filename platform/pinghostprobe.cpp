#include "platform/pinghostprobe.h"

#include <QProcess>
#include <QStringList>

PingHostProbe::PingHostProbe(int waitMs, const QString& program)
    : m_waitMs(waitMs)
    , m_program(program)
{}

QStringList PingHostProbe::arguments(const QString& host)
{
    // Linux ping takes "-c" for the count ("-n" means numeric output there) and "-W" for
    // the seconds it waits for the reply; the probe's own wait is far shorter anyway.
    return {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1"),
            host};
}

bool PingHostProbe::answers(const QString& host)
{
    QProcess ping;
    ping.setProcessChannelMode(QProcess::MergedChannels);
    ping.start(m_program, arguments(host), QIODevice::ReadOnly);
    if (!ping.waitForFinished(m_waitMs)) {
        // Not started (no ping installed) or not done in time; a ping left running would
        // outlive the question.
        if (ping.state() != QProcess::NotRunning) {
            ping.kill();
            ping.waitForFinished(-1);
        }
        return false;
    }
    return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}
