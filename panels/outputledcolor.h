#ifndef OUTPUTLEDCOLOR_H
#define OUTPUTLEDCOLOR_H

#include <QJsonArray>

#include "panels/lediconmanager.h"

/// The LED colour of entry `index` of a profile's output colours ({"r", "g", "b"} objects, a
/// missing or non-integral member counting as 0). An index outside the array takes the last
/// entry; an empty array and a colour no LED has give gray.
LEDIconManager::LedColor outputLedColor(const QJsonArray& colors, int index);

/// The output colours of a profile that gives none: output 1 yellow, output 2 orange, every
/// further output red.
QJsonArray defaultOutputColorModel();

#endif
