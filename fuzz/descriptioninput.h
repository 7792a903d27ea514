#ifndef DESCRIPTIONINPUT_H
#define DESCRIPTIONINPUT_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

/// A fuzz input read as a JSON description: an array as it is, an object as the array of it,
/// anything else as the empty description.
inline QJsonArray descriptionInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    QJsonArray description = document.array();
    if (document.isObject()) {
        description.append(document.object());
    }
    return description;
}

#endif
