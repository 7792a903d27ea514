#include "panels/outputtext.h"

#include "framework/functionexecutionsupport.h"

void takeOutputTextFunction(const QJsonObject& model, QJSValue& function,
                            const QLoggingCategory& category)
{
    const QString source = model.value(QStringLiteral("output_text")).toString();
    if (source.isEmpty()) {
        return;
    }
    function = sharedFunctionExecution().evaluate(source);
    if (!function.isCallable()) {
        qCWarning(category).noquote()
            << "The profile's output_text is not a function:" << function.toString();
    }
}

QString outputText(const QJSValue& function, int number)
{
    const QString text = QString::number(number);
    if (!function.isCallable()) {
        return text;
    }
    const QJSValue result = sharedFunctionExecution().call(function, {QJSValue(number)});
    return result.isError() ? text : result.toString();
}
