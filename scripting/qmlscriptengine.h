#ifndef QMLSCRIPTENGINE_H
#define QMLSCRIPTENGINE_H

#include <QJSEngine>
#include <QJSValue>

#include "framework/scriptengine.h"

/// The profiles' script engine, Qt's JavaScript engine. Values made in C++ are turned into the
/// engine's as they reach it.
class QmlScriptEngine : public QJSEngine, public ScriptEngine
{
public:
    explicit QmlScriptEngine(QObject* parent);

    QObject* object() override { return this; }
    ScriptValue evaluate(const QString& source) override;
    ScriptValue newQObject(QObject* object) override;
    void setGlobal(const QString& name, const ScriptValue& value) override;
    void collectGarbage() override { QJSEngine::collectGarbage(); }
    void setInterrupted(bool interrupted) override { QJSEngine::setInterrupted(interrupted); }
};

/// A value of the engine's, as the program holds it.
class QmlScriptValue : public ScriptValueData
{
public:
    explicit QmlScriptValue(QJSValue value)
        : m_value(std::move(value))
    {}

    /// `value` as the engine takes it: its own value, or one made from the C++ value.
    static QJSValue toEngine(const ScriptValue& value);
    static ScriptValue fromEngine(const QJSValue& value);

    bool isUndefined() const override { return m_value.isUndefined(); }
    bool isCallable() const override { return m_value.isCallable(); }
    bool isError() const override { return m_value.isError(); }
    bool isNumber() const override { return m_value.isNumber(); }
    QString toString() const override { return m_value.toString(); }
    bool toBool() const override { return m_value.toBool(); }
    double toNumber() const override { return m_value.toNumber(); }
    QVariant toVariant() const override { return m_value.toVariant(); }
    ScriptValue call(const QList<ScriptValue>& arguments) const override;

private:
    QJSValue m_value;
};

#endif
