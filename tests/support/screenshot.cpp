#include "screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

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
