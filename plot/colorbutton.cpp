#include "plot/colorbutton.h"

#include <QIcon>
#include <QPixmap>

namespace {

constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 12;

}  // namespace

ColorButton::ColorButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &ColorButton::clickedSLOT);
}

QImage ColorButton::swatch(const QColor& color)
{
    QImage image(kSwatchWidth, kSwatchHeight, QImage::Format_ARGB32);
    image.fill(color);
    // The transparent frame keeps a pale colour apart from the button's own face.
    const QRgb clear = qRgba(0, 0, 0, 0);
    for (int x = 0; x < kSwatchWidth; ++x) {
        image.setPixel(x, 0, clear);
        image.setPixel(x, kSwatchHeight - 1, clear);
    }
    for (int y = 0; y < kSwatchHeight; ++y) {
        image.setPixel(0, y, clear);
        image.setPixel(kSwatchWidth - 1, y, clear);
    }
    return image;
}

void ColorButton::setColor(QColor color)
{
    m_color = color;
    const QPixmap pixmap = QPixmap::fromImage(swatch(color));
    setIconSize(pixmap.size());
    setIcon(QIcon(pixmap));
}

void ColorButton::clickedSLOT()
{
    const QColor chosen = dialogs()->color(this, m_color, tr("Select Color"), true);
    if (!chosen.isValid()) {
        return;
    }
    setColor(chosen);
    emit changed();
    emit colorChanged(chosen);
}
