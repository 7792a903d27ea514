#include "framework/functionexecutionsupport.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <limits>
#include <memory>
#include <utility>

#include "framework/frameworklogging.h"
#include "framework/jsconsole.h"

namespace {

// The engine's collector deletes parentless objects it wraps unless told otherwise; devices,
// areas and models handed to scripts belong to their C++ owners.
void keepCppOwnership(QObject* object)
{
    if (object) {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    }
}

QJSValue integerValue(qlonglong value)
{
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        return QJSValue(static_cast<int>(value));
    }
    return QJSValue(static_cast<double>(value));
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
{
    keepCppOwnership(m_console);
}

QJSEngine* FunctionExecutionSupport::engine()
{
    // Not made again once its owner has deleted it: scripts then answer nothing, as before.
    if (m_engineMade || (m_hasOwner && !m_owner)) {
        return m_engine;
    }
    m_engineMade = true;
    m_engine = new QJSEngine(m_owner.data());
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
    m_engine->globalObject().setProperty(name, newQObject(object));
}

FunctionExecutionSupport::~FunctionExecutionSupport()
{
    // Deferred: the destructor may run from inside a call into this very engine.
    if (m_engine) {
        m_engine->deleteLater();
    }
    if (m_console) {
        m_console->deleteLater();
    }
    m_engine.clear();
    m_console.clear();
}

void FunctionExecutionSupport::registerObject(QObject* object, const QString& name)
{
    if (!m_engineMade) {
        keepCppOwnership(object);
        m_pending.append({object, name});
        return;
    }
    if (!m_engine) {
        return;
    }
    publish(object, name);
}

QJSValue FunctionExecutionSupport::newQObject(QObject* object)
{
    if (!engine()) {
        return QJSValue();
    }
    keepCppOwnership(object);
    return m_engine->newQObject(object);
}

QJSValue FunctionExecutionSupport::evaluate(const QString& source)
{
    if (!engine()) {
        return QJSValue();
    }
    return m_engine->evaluate(source, QString(), 1);
}

QJSValue FunctionExecutionSupport::call(QJSValue function, const QList<QJSValue>& arguments)
{
    QJSValue result = function.call(arguments);
    if (result.isError()) {
        qCCritical(lcFramework).noquote() << result.toString();
    }
    return result;
}

void FunctionExecutionSupport::appendArgument(QList<QJSValue>& arguments,
                                              const QVariant& value) const
{
    switch (static_cast<int>(value.type())) {
        case QMetaType::Double:
        case QMetaType::Float:
            arguments.append(QJSValue(value.toDouble()));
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
            arguments.append(QJSValue(text));
            return;
        }
        default:
            arguments.append(integerValue(value.toLongLong()));
            return;
    }
}

QJSValue FunctionExecutionSupport::invoke(const QString& source, const QList<QJSValue>& arguments)
{
    const QJSValue function = evaluate(QLatin1Char('(') + source + QLatin1Char(')'));
    // Calling what a broken source evaluated to answers undefined without a word; the log
    // line is the only trace of a profile's faulty script.
    if (function.isError()) {
        qCCritical(lcFramework).noquote() << function.toString();
    }
    return call(function, arguments);
}

QJSValue FunctionExecutionSupport::callFunction(const QString& source, const QVariant& value,
                                                const QList<QVariant>& extra, const QString& last)
{
    QList<QJSValue> arguments;
    appendArgument(arguments, value);
    for (const QVariant& argument : extra) {
        appendArgument(arguments, argument);
    }
    if (!last.isEmpty()) {
        appendArgument(arguments, last);
    }
    return invoke(source, arguments);
}

QJSValue FunctionExecutionSupport::callFunction(const QString& source, const QVariant& value,
                                                const QString& last)
{
    return callFunction(source, value, QList<QVariant>(), last);
}

QJSValue FunctionExecutionSupport::callFunction(const QString& source, const QVariant& value,
                                                QObject* object)
{
    QList<QJSValue> arguments;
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
