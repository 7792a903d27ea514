#ifndef DEPENDENCYRESOLVER_H
#define DEPENDENCYRESOLVER_H

#include <QByteArray>
#include <QJsonObject>
#include <QVariant>

/// How a settings page asks about the connected sensor: whether a dependency holds, whether a
/// parameter is supported and what a setting's value is on the sensor. Holders keep it as a
/// plain pointer that may be null and is never owned.
class DependencyResolver
{
public:
    virtual bool checkDependency(const QJsonObject& block) = 0;
    virtual bool isParameterSupported(const QByteArray& name) = 0;
    /// Invalid when the setting is unknown or cannot be read.
    virtual QVariant readParameterValue(const QByteArray& name) = 0;

    /// Whether the "dependency" entry of `owner` holds: missing holds, an object is asked, an
    /// array holds when none of its object elements fails (asked in order, stopping at the
    /// first failure), and any other value holds unless it is the JSON false.
    bool checkDependencies(const QJsonObject& owner);

protected:
    // Not a deleting base: holders never own a resolver.
    ~DependencyResolver() = default;
};

#endif
