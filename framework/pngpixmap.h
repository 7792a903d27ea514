#ifndef PNGPIXMAP_H
#define PNGPIXMAP_H

#include <QPixmap>
#include <QString>

/// The picture of a PNG file, read by Qt's built-in PNG reader. Qt's reader, given a file alone,
/// loads every image format plugin installed (and the JPEG and SVG libraries behind them) to ask
/// each whether it reads the file before it tries its own formats; the window's pictures are
/// PNG files, so it need not pay that before it is shown. A file that is no PNG picture is read
/// as Qt reads any file.
QPixmap pngPixmap(const QString& fileName);

/// Whether `fileName` names a PNG file, by its suffix as Qt compares it: without regard to case.
bool isPngFileName(const QString& fileName);

#endif
