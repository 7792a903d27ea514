#ifndef REFERENCERESOLVER_H
#define REFERENCERESOLVER_H

#include <QByteArray>
#include <QtGlobal>
#include <optional>

/// Where the value references of a sensor profile take their values from: the sensor's
/// information table, its parameters and the settings page.
///
/// A source answers nothing when it has no value for the key (no sensor, an unknown key, a
/// failed read); the reference then takes the default written in it.
class ReferenceResolver
{
public:
    /// One value in both forms a reference may ask for.
    struct Value
    {
        /// The text, for text references; UTF-8.
        QByteArray text;
        /// The integer, for number and flag references.
        qlonglong number = 0;
    };

    virtual ~ReferenceResolver() = default;

    virtual std::optional<Value> information(const QByteArray& key) = 0;
    virtual std::optional<Value> parameter(const QByteArray& key) = 0;
    virtual std::optional<Value> setting(const QByteArray& key) = 0;
};

#endif
