#include "plot/displayframe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr double kAssumedRate = 60.0;

}  // namespace

int displayFrameInterval(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    double rate = screen ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0)) {
        rate = kAssumedRate;
    }
    return qBound(1, qRound(1000.0 / rate), 1000);
}
