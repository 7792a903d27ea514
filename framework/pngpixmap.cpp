#include "framework/pngpixmap.h"

#include <QImage>
#include <QImageReader>

QPixmap pngPixmap(const QString& fileName)
{
    if (isPngFileName(fileName)) {
        QImageReader reader(fileName, QByteArrayLiteral("png"));
        // With the format named and detection off, the reader goes to its built-in handler
        // without loading a plugin.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) {
            return QPixmap::fromImage(image);
        }
    }
    return QPixmap(fileName);
}

bool isPngFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}
