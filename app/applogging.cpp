#include "app/applogging.h"

#include <atomic>

Q_LOGGING_CATEGORY(lcApp, "skarnel.app")

namespace {

// Every line Qt's sound service writes starts so.
const char kSoundServiceReport[] = "PulseAudioService:";

QtMessageHandler previousHandler = nullptr;
std::atomic<bool> soundServiceReported{false};

// Without a sound server (a build machine, a remote session) Qt's sound service asks for one
// again every 30 s for as long as the program runs, and reports each failure with the same two
// lines: the first tells all there is to know, the rest would bury the log. The service goes on
// asking, so that a server started later still gets the beeps.
void filterLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String(kSoundServiceReport)) &&
        soundServiceReported.exchange(true)) {
        return;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

}  // namespace

void installLogFilter()
{
    soundServiceReported = false;
    const QtMessageHandler previous = qInstallMessageHandler(filterLog);
    // Installed over itself, the filter must not hand the messages to itself.
    if (previous != filterLog) {
        previousHandler = previous;
    }
}
