#include "framework/waitfor.h"

#include <QEventLoop>
#include <QTimer>

void waitFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
