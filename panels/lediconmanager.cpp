#include "panels/lediconmanager.h"

#include <QFont>
#include <QPainter>

#include "framework/pngpixmap.h"
#include "panels/panelsresources.h"

LEDIconManager::LEDIconManager(QObject* parent)
    : QObject(parent)
{
    initPanelsResources();
}

QPixmap LEDIconManager::pixmap(LedColor color) const
{
    static const QHash<LedColor, QString> files = {
        {Blue, QStringLiteral(":/LEDWidget/blue.png")},
        {Green, QStringLiteral(":/LEDWidget/green.png")},
        {Orange, QStringLiteral(":/LEDWidget/orange.png")},
        {Red, QStringLiteral(":/LEDWidget/red.png")},
        {Yellow, QStringLiteral(":/LEDWidget/yellow.png")},
        {Gray, QStringLiteral(":/LEDWidget/gray.png")}};
    const auto file = files.constFind(color);
    if (file == files.cend()) {
        return QPixmap();
    }
    auto picture = m_pixmaps.find(color);
    if (picture == m_pixmaps.end()) {
        picture = m_pixmaps.insert(color, pngPixmap(file.value()));
    }
    return picture.value();
}

QPixmap LEDIconManager::pixmap(LedColor color, const QString& text, int pointSize,
                               const QColor& textColor) const
{
    QPixmap picture = pixmap(color);
    if (picture.isNull()) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setPen(textColor);
    // fontconfig stands a metric-compatible face in for "Arial" where it is not installed.
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}
