#ifndef OUTPUTTEXT_H
#define OUTPUTTEXT_H

#include <QJSValue>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

/// Takes the profile's "output_text" function, which labels output LEDs, from its output
/// settings model into `function`. A model without one leaves `function` as it was; a text that
/// is not a function is kept too (it labels nothing) and logged to `category`.
void takeOutputTextFunction(const QJsonObject& model, QJSValue& function,
                            const QLoggingCategory& category);

/// The label of output `number`: what `function` returns for it, or the number itself when
/// there is no function or the call failed (the call has logged the error, and an error text
/// would not fit on an LED anyway).
QString outputText(const QJSValue& function, int number);

#endif
