#include "framework/dependencyresolver.h"

#include <QJsonArray>

bool DependencyResolver::checkDependencies(const QJsonObject& owner)
{
    const auto it = owner.constFind(QStringLiteral("dependency"));
    if (it == owner.constEnd()) {
        return true;
    }
    const QJsonValue dependency = it.value();
    if (dependency.isObject()) {
        return checkDependency(dependency.toObject());
    }
    if (dependency.isArray()) {
        const QJsonArray blocks = dependency.toArray();
        for (const QJsonValue& block : blocks) {
            if (block.isObject() && !checkDependency(block.toObject())) {
                return false;
            }
        }
        return true;
    }
    return dependency.toBool(true);
}
