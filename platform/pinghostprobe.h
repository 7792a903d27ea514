#ifndef PINGHOSTPROBE_H
#define PINGHOSTPROBE_H

#include <QString>

#include "platform/hostprobe.h"

/// One echo request through the system's ping program.
class PingHostProbe : public HostProbe
{
public:
    /// A sensor on the local network answers well within this.
    static constexpr int kDefaultWaitMs = 100;

    explicit PingHostProbe(int waitMs = kDefaultWaitMs,
                           const QString& program = QStringLiteral("ping"));

    /// True only when ping ends normally with exit code 0 within the wait: an immediate
    /// "unreachable" is no answer. A ping still running at the end of the wait is killed.
    bool answers(const QString& host) override;

    /// The arguments of one request to `host`.
    static QStringList arguments(const QString& host);

private:
    int m_waitMs;
    QString m_program;
};

#endif
