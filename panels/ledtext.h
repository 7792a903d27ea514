#ifndef LEDTEXT_H
#define LEDTEXT_H

#include <QColor>
#include <QPixmap>
#include <QString>

#include "panels/lediconmanager.h"

/// The point size of an LED's text: one character fills the LED, longer texts must still fit.
int ledTextPointSize(const QString& text);

/// The LED picture in `color`, with `text` drawn on it when `textVisible`.
QPixmap ledPicture(const LEDIconManager& manager, LEDIconManager::LedColor color,
                   const QString& text, bool textVisible, const QColor& textColor);

#endif
