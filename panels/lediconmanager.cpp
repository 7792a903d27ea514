#include "panels/lediconmanager.h"

#include <QFont>
#include <QPainter>

#include "panels/panelsresources.h"

LEDIconManager::LEDIconManager(QObject* parent)
    : QObject(parent)
{
    initPanelsResources();
    m_pixmaps.insert(Blue, QPixmap(QStringLiteral(":/LEDWidget/blue.png")));
    m_pixmaps.insert(Green, QPixmap(QStringLiteral(":/LEDWidget/green.png")));
    m_pixmaps.insert(Orange, QPixmap(QStringLiteral(":/LEDWidget/orange.png")));
    m_pixmaps.insert(Red, QPixmap(QStringLiteral(":/LEDWidget/red.png")));
    m_pixmaps.insert(Yellow, QPixmap(QStringLiteral(":/LEDWidget/yellow.png")));
    m_pixmaps.insert(Gray, QPixmap(QStringLiteral(":/LEDWidget/gray.png")));
}

QPixmap LEDIconManager::pixmap(LedColor color) const
{
    return m_pixmaps.value(color);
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
