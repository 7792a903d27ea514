#include "logs/replaypacer.h"

#include <QThread>

void SleepingReplayPacer::wait(int milliseconds)
{
    if (milliseconds > 0) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
}
