#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QJsonObject>
#include <QStyleFactory>
#include <QtPlugin>
#include <cstring>

#include "app/applicationstyle.h"
#include "app/applogging.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "framework/lazyiconengine.h"
#include "platform/userconfiglocation.h"
#include "resources/skarnelresources.h"

// The forms' icons are decoded when first shown instead of when each form is built.
Q_IMPORT_PLUGIN(LazyIconPlugin)

namespace {

const QString kDefaultVersion = QStringLiteral("3.4.1");

QIcon applicationIcon()
{
    // Drawn beforehand at the sizes window managers show a window's icon at. Each window hands
    // every picture of its icon to the X server as it is made, twice over: the 256-pixel picture
    // alone was 256 KB converted and sent before the main window could map.
    QIcon icon = LazyIconEngine::icon(QStringLiteral(":/icons/appIcon-16.png"));
    for (const int size : {24, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/appIcon-%1.png").arg(size));
    }
    return icon;
}

}  // namespace

void applyApplicationConfig()
{
    const QJsonObject config = loadStartupConfig();
    if (config.isEmpty()) {
        return;
    }
    QCoreApplication::setApplicationVersion(config.value(QStringLiteral("version")).toString() +
                                            config.value(QStringLiteral("beta")).toString());
    if (config.value(QStringLiteral("software_render")).toBool()) {
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    }
    const QJsonValue style = config.value(QStringLiteral("style"));
    if (style.isString()) {
        // An unknown name gives no style; the default one stays.
        if (QStyle* chosen = QStyleFactory::create(style.toString())) {
            QApplication::setStyle(chosen);
        }
    }
}

void prepareApplication(int argc, char** argv)
{
    initSkarnelResources();

    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavrin.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(kDefaultVersion);

    applyApplicationConfig();

    // The program path counts too; nothing else of the command line is read here.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-d") == 0) {
            QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
            qCCritical(lcApp) << "Running with OpenGL off";
        }
    }
}

void setUpApplication(QApplication& application)
{
    QApplication::setQuitOnLastWindowClosed(true);
    qSetMessagePattern(
        QStringLiteral("[%{type}][%{time hh:mm:ss.zzz}][%{file}:%{line}]%{function}() %{message}"));
    installLogFilter();
    QApplication::setWindowIcon(applicationIcon());
    QDir().mkpath(QFileInfo(userSettingsFilePath()).absolutePath());

    // The program's few changes of look are made by its style rather than by rules in the
    // style sheet, which is empty: with any application style sheet Qt matches every widget
    // against it whenever the widget is polished, more than a quarter of the start-up's work.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()->objectName()));
    QFile styleSheet(QStringLiteral(":/other/style"));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        application.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
        styleSheet.close();
    }
}

int applicationMain(int& argc, char** argv)
{
    prepareApplication(argc, argv);
    QApplication application(argc, argv);
    setUpApplication(application);
    return runApplication();
}

int runApplication()
{
    int exitCode = 0;
    {
        // Destroyed before the application object: its destructor still needs it.
        MainWindow window(systemPlatformServices());
        window.show();
        exitCode = QApplication::exec();
    }
    // The window's script engines are let go with deleteLater, and no event loop runs any more
    // to carry that out: do it here, while the application object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
