#include "scripting/qmlscriptengine.h"

#include <QQmlEngine>

QmlScriptEngine::QmlScriptEngine(QObject* parent)
    : QJSEngine(parent)
{}

ScriptValue QmlScriptEngine::evaluate(const QString& source)
{
    return QmlScriptValue::fromEngine(QJSEngine::evaluate(source, QString(), 1));
}

ScriptValue QmlScriptEngine::newQObject(QObject* object)
{
    if (!object) {
        return QmlScriptValue::fromEngine(QJSEngine::newQObject(nullptr));
    }
    // The engine's collector deletes parentless objects it wraps unless told otherwise;
    // devices, areas and models handed to scripts belong to their C++ owners.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return QmlScriptValue::fromEngine(QJSEngine::newQObject(object));
}

void QmlScriptEngine::setGlobal(const QString& name, const ScriptValue& value)
{
    globalObject().setProperty(name, QmlScriptValue::toEngine(value));
}

QJSValue QmlScriptValue::toEngine(const ScriptValue& value)
{
    // Only this library makes engine values, so the one kind there is.
    if (const ScriptValueData* data = value.data()) {
        return static_cast<const QmlScriptValue*>(data)->m_value;
    }
    const QVariant& plain = value.plain();
    switch (plain.userType()) {
        case QMetaType::Bool:
            return QJSValue(plain.toBool());
        case QMetaType::Int:
            return QJSValue(plain.toInt());
        case QMetaType::Double:
            return QJSValue(plain.toDouble());
        case QMetaType::QString:
            return QJSValue(plain.toString());
        default:
            return QJSValue();
    }
}

ScriptValue QmlScriptValue::fromEngine(const QJSValue& value)
{
    return ScriptValue(std::make_shared<QmlScriptValue>(value));
}

ScriptValue QmlScriptValue::call(const QList<ScriptValue>& arguments) const
{
    QJSValueList values;
    values.reserve(arguments.size());
    for (const ScriptValue& argument : arguments) {
        values.append(toEngine(argument));
    }
    // QJSValue::call is not const, though it leaves the function as it was.
    QJSValue function = m_value;
    return fromEngine(function.call(values));
}
