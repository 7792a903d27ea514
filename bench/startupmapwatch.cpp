// Preloaded into a program build by bench_startup (SKARNEL_STARTUP_BESIDE), so that another
// build's program, main's for one, is timed the way the benchmark's own child times this build:
// it prints "mapped=<us> painted=<us> cpu=<us>" when the main window is first exposed and after
// that expose has been handled (widgets paint as it is handled), and ends the process there.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "startupwatch.h"

namespace {

class MainWindowWatch : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The main window's platform window is named after the form's "MainWindow".
        if (event->type() == QEvent::Expose && !m_mapped && watched->isWindowType() &&
            watched->objectName() == QLatin1String("MainWindowWindow") &&
            static_cast<QWindow*>(watched)->isExposed()) {
            m_mapped = nowMicroseconds();
            m_cpu = processCpuMicroseconds();
            QTimer::singleShot(0, [this] {
                std::printf("mapped=%lld painted=%lld cpu=%lld\n", m_mapped, nowMicroseconds(),
                            m_cpu);
                std::fflush(stdout);
                // What the program does at its end is no part of its start.
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    long long m_mapped = 0;
    long long m_cpu = 0;
};

void watchMainWindow()
{
    QCoreApplication::instance()->installEventFilter(new MainWindowWatch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchMainWindow)
