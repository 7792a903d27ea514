#include "framework/functionexecutionsupport.h"

#include <QCoreApplication>
#include <limits>
#include <memory>
#include <utility>

#include "framework/frameworklogging.h"
#include "framework/jsconsole.h"
#include "framework/scriptengine.h"
#include "platform/loadablelibrary.h"

namespace {

ScriptValue integerValue(qlonglong value)
{
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        return ScriptValue(static_cast<int>(value));
    }
    return ScriptValue(static_cast<double>(value));
}

// The engine's library is looked for once: a program without it runs no script, and says so
// once rather than at every evaluation.
MakeScriptEngine engineMaker()
{
    static bool tried = false;
    static MakeScriptEngine make = nullptr;
    if (!tried) {
        tried = true;
        // The library and its one entry point: scripting/scriptengineentry.cpp.
        LoadableLibrary library(QStringLiteral("skarnel_scripting"),
                                LoadableLibrary::programFolders());
        make = reinterpret_cast<MakeScriptEngine>(library.resolve("skarnelMakeScriptEngine"));
        if (!make) {
            qCCritical(lcFramework).noquote()
                << "The profiles' scripts do not run without their engine:"
                << library.errorString();
        }
    }
    return make;
}

std::unique_ptr<FunctionExecutionSupport>& sharedInstance()
{
    static std::unique_ptr<FunctionExecutionSupport> instance;
    return instance;
}

// Runs while the application object is being destroyed, so that the engine's deferred
// deletion can still be carried out instead of leaking past the last event loop.
void destroySharedInstance()
{
    sharedInstance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

FunctionExecutionSupport::FunctionExecutionSupport(QObject* owner)
    : m_owner(owner)
    , m_hasOwner(owner != nullptr)
    , m_console(new JSConsole(owner))
{}

ScriptEngine* FunctionExecutionSupport::engine()
{
    // Not made again once its owner has deleted it: scripts then answer nothing, as before.
    if (m_engineMade || (m_hasOwner && !m_owner)) {
        return m_engineObject ? m_engine : nullptr;
    }
    m_engineMade = true;
    const MakeScriptEngine make = engineMaker();
    if (!make) {
        return nullptr;
    }
    m_engine = make(m_owner.data());
    if (!m_engine) {
        return nullptr;
    }
    m_engineObject = m_engine->object();
    publish(m_console, QStringLiteral("console"));
    const auto pending = std::exchange(m_pending, {});
    for (const auto& global : pending) {
        if (global.first) {
            publish(global.first, global.second);
        }
    }
    return m_engine;
}

void FunctionExecutionSupport::publish(QObject* object, const QString& name)
{
    m_engine->setGlobal(name, m_engine->newQObject(object));
}

FunctionExecutionSupport::~FunctionExecutionSupport()
{
    // Deferred: the destructor may run from inside a call into this very engine.
    if (m_engineObject) {
        m_engineObject->deleteLater();
    }
    if (m_console) {
        m_console->deleteLater();
    }
    m_engineObject.clear();
    m_engine = nullptr;
    m_console.clear();
}

void FunctionExecutionSupport::registerObject(QObject* object, const QString& name)
{
    // Kept for the engine, which is made on first use and takes the object over then, owned by
    // C++ as every object handed to it.
    if (!m_engineMade) {
        m_pending.append({object, name});
        return;
    }
    if (!engine()) {
        return;
    }
    publish(object, name);
}

ScriptValue FunctionExecutionSupport::newQObject(QObject* object)
{
    ScriptEngine* scripts = engine();
    return scripts ? scripts->newQObject(object) : ScriptValue();
}

ScriptValue FunctionExecutionSupport::evaluate(const QString& source)
{
    ScriptEngine* scripts = engine();
    return scripts ? scripts->evaluate(source) : ScriptValue();
}

ScriptValue FunctionExecutionSupport::call(const ScriptValue& function,
                                           const QList<ScriptValue>& arguments)
{
    ScriptValue result = function.call(arguments);
    if (result.isError()) {
        qCCritical(lcFramework).noquote() << result.toString();
    }
    return result;
}

void FunctionExecutionSupport::appendArgument(QList<ScriptValue>& arguments,
                                              const QVariant& value) const
{
    switch (static_cast<int>(value.type())) {
        case QMetaType::Double:
        case QMetaType::Float:
            arguments.append(ScriptValue(value.toDouble()));
            return;
        case QMetaType::QString: {
            const QString text = value.toString();
            if (text.startsWith(QLatin1String("0x"))) {
                bool ok = false;
                const qlonglong number = text.toLongLong(&ok, 0);
                if (ok) {
                    arguments.append(integerValue(number));
                    return;
                }
            }
            arguments.append(ScriptValue(text));
            return;
        }
        default:
            arguments.append(integerValue(value.toLongLong()));
            return;
    }
}

ScriptValue FunctionExecutionSupport::invoke(const QString& source,
                                             const QList<ScriptValue>& arguments)
{
    const ScriptValue function = evaluate(QLatin1Char('(') + source + QLatin1Char(')'));
    // Calling what a broken source evaluated to answers undefined without a word; the log
    // line is the only trace of a profile's faulty script.
    if (function.isError()) {
        qCCritical(lcFramework).noquote() << function.toString();
    }
    return call(function, arguments);
}

ScriptValue FunctionExecutionSupport::callFunction(const QString& source, const QVariant& value,
                                                   const QList<QVariant>& extra,
                                                   const QString& last)
{
    QList<ScriptValue> arguments;
    appendArgument(arguments, value);
    for (const QVariant& argument : extra) {
        appendArgument(arguments, argument);
    }
    if (!last.isEmpty()) {
        appendArgument(arguments, last);
    }
    return invoke(source, arguments);
}

ScriptValue FunctionExecutionSupport::callFunction(const QString& source, const QVariant& value,
                                                   const QString& last)
{
    return callFunction(source, value, QList<QVariant>(), last);
}

ScriptValue FunctionExecutionSupport::callFunction(const QString& source, const QVariant& value,
                                                   QObject* object)
{
    QList<ScriptValue> arguments;
    appendArgument(arguments, value);
    if (object) {
        arguments.append(newQObject(object));
    }
    return invoke(source, arguments);
}

FunctionExecutionSupport& sharedFunctionExecution()
{
    std::unique_ptr<FunctionExecutionSupport>& instance = sharedInstance();
    if (!instance) {
        instance = std::make_unique<FunctionExecutionSupport>(nullptr);
        if (QCoreApplication::instance()) {
            qAddPostRoutine(destroySharedInstance);
        }
    }
    return *instance;
}
