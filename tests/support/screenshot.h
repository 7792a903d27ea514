#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QImage>
#include <QString>

class QWidget;

/// Where the pictures of the screenshot tests go: $SKARNEL_SCREENSHOT_DIR (the build tree's
/// screenshots/ folder, set by the test registration), else screenshots/ in the current folder.
QString screenshotDirectory();

/// Saves an offscreen grab of `widget` as `<name>.png` in the screenshot folder; the widget is
/// shown (at the size the caller gave it) and its pending layout events run first. Returns the
/// file's path, or an empty string when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

/// Saves an image already rendered by the caller.
QString saveScreenshot(const QImage& image, const QString& name);

#endif
