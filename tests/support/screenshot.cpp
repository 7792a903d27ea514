#include "screenshot.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <QWidget>

#include "resources/skarnelresources.h"

QString screenshotDirectory()
{
    QString dir = qEnvironmentVariable("SKARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QDir::current().filePath(QStringLiteral("screenshots"));
    }
    QDir().mkpath(dir);
    return dir;
}

QString saveScreenshot(const QImage& image, const QString& name)
{
    const QString path = QDir(screenshotDirectory()).filePath(name + QStringLiteral(".png"));
    return image.save(path, "PNG") ? path : QString();
}

QString saveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget) {
        return QString();
    }
    if (!widget->isVisible()) {
        widget->show();
    }
    // Layouts settle through posted events; grab what the user would see, not the first pass.
    // The caller sizes the widget (a dock's width, the main window's default size).
    QApplication::processEvents();
    return saveScreenshot(widget->grab().toImage(), name);
}

bool withJapanese(const std::function<void()>& work)
{
    initSkarnelResources();
    QTranslator translator;
    if (!translator.load(QStringLiteral(":/translations/ja"))) {
        return false;
    }
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    // Installing sends the language-change event to every widget before it returns.
    QCoreApplication::installTranslator(&translator);
    QApplication::processEvents();
    work();
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(previous);
    QApplication::processEvents();
    return true;
}

QStringList saveScreenshots(QWidget* widget, const QString& name,
                            const std::function<void()>& prepare)
{
    QStringList paths;
    if (prepare) {
        prepare();
    }
    paths << saveScreenshot(widget, name);
    QString japanese;
    withJapanese([&] {
        if (prepare) {
            prepare();
        }
        japanese = saveScreenshot(widget, name + QStringLiteral("_ja"));
    });
    paths << japanese;
    return paths;
}
