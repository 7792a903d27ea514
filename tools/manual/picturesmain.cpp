// Takes the user manual's pictures into a folder, with the program's window connected to the
// sensor emulator (found through $SKARNEL_EMULATOR): on the display that QT_QPA_PLATFORM names
// (a virtual X server of a desktop's size), offscreen without one.
//   skarnel-manual-pictures FOLDER
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "manualpictures.h"

namespace {

// The offscreen platform and the missing sound server repeat themselves for every window; the
// build's log keeps what the pictures' own steps say.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) ||
        message.startsWith(QLatin1String("PulseAudioService"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skarnel-manual-pictures FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The screenshot code writes where this names.
    qputenv("SKARNEL_SCREENSHOT_DIR",
            QFile::encodeName(QDir(QFile::decodeName(argv[1])).absolutePath()));
    qInstallMessageHandler(quietPlatform);
    QApplication application(argc, argv);
    ManualPictures pictures;
    const bool taken = pictures.takeAll();
    for (const QString& failure : pictures.failures()) {
        std::fprintf(stderr, "skarnel-manual-pictures: %s\n", qPrintable(failure));
    }
    return taken ? 0 : 1;
}
