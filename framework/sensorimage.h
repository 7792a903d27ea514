#ifndef SENSORIMAGE_H
#define SENSORIMAGE_H

#include <QHash>
#include <QString>

/// The picture of a product: the entry named exactly so, else the entry with the longest name
/// the product begins with, else the unknown-sensor picture.
QString sensorImage(const QHash<QString, QString>& images, const QString& product);

#endif
