#ifndef FUNCTIONEXECUTIONSUPPORT_H
#define FUNCTIONEXECUTIONSUPPORT_H

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "framework/jsconsole.h"
#include "framework/scriptvalue.h"

class ScriptEngine;

/// One JavaScript engine per owner, in which functions given as source text are evaluated and
/// called with arguments converted from variants. Script errors are logged and handed back,
/// never thrown.
class FunctionExecutionSupport
{
public:
    /// The engine and the "console" global get `owner` as their parent. The engine itself is
    /// made on first use: most owners are built at start-up, and few ever run a script.
    explicit FunctionExecutionSupport(QObject* owner = nullptr);
    FunctionExecutionSupport(const FunctionExecutionSupport&) = delete;
    FunctionExecutionSupport& operator=(const FunctionExecutionSupport&) = delete;
    virtual ~FunctionExecutionSupport();

    /// Publishes `object` as the global `name`. The object stays owned by C++: the engine's
    /// garbage collector never deletes it.
    void registerObject(QObject* object, const QString& name);
    /// The engine's wrapper of `object`, which stays owned by C++.
    ScriptValue newQObject(QObject* object);
    ScriptValue evaluate(const QString& source);
    /// Calls `function` without a this-object; an error result is logged and returned.
    ScriptValue call(const ScriptValue& function, const QList<ScriptValue>& arguments);
    /// Appends `value` converted for scripts: doubles as numbers, texts as strings unless they
    /// are whole "0x" integers, everything else as its integer.
    void appendArgument(QList<ScriptValue>& arguments, const QVariant& value) const;

    ScriptValue callFunction(const QString& source, const QVariant& value,
                             const QList<QVariant>& extra, const QString& last);
    ScriptValue callFunction(const QString& source, const QVariant& value,
                             const QString& last = QString());
    ScriptValue callFunction(const QString& source, const QVariant& value, QObject* object);

    /// Made on the first call, with its library loaded then; null once its owner has deleted
    /// it, or when its library could not be loaded (scripts then answer nothing).
    ScriptEngine* engine();
    JSConsole* console() const { return m_console; }

private:
    ScriptValue invoke(const QString& source, const QList<ScriptValue>& arguments);
    void publish(QObject* object, const QString& name);

    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
    bool m_engineMade = false;
    /// The engine, valid while its object lives.
    ScriptEngine* m_engine = nullptr;
    QPointer<QObject> m_engineObject;
    QPointer<JSConsole> m_console;
    /// Globals registered before the engine was made, published when it is.
    QList<QPair<QPointer<QObject>, QString>> m_pending;
};

/// The program-wide instance with its own engine; created on first use (on the GUI thread)
/// and destroyed with the application object.
FunctionExecutionSupport& sharedFunctionExecution();

#endif
