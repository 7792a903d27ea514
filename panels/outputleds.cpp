#include "panels/outputleds.h"

#include "framework/functionexecutionsupport.h"
#include "panels/ledbuttonwidget.h"

void takeOutputTextFunction(const QJsonObject& model, ScriptValue& function,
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

QString outputText(const ScriptValue& function, int number)
{
    const QString text = QString::number(number);
    if (!function.isCallable()) {
        return text;
    }
    const ScriptValue result = sharedFunctionExecution().call(function, {ScriptValue(number)});
    return result.isError() ? text : result.toString();
}

LEDButtonWidget* makeOutputButton(QWidget* parent, const QString& text,
                                  LEDIconManager::LedColor color, int size)
{
    auto* button = new LEDButtonWidget(parent);
    button->setText(text);
    button->setNumberVisible(true);
    button->setAutoRaise(true);
    button->setFixedSize(size, size);
    button->setColor(color);
    return button;
}
