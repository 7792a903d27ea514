#ifndef OUTPUTLEDS_H
#define OUTPUTLEDS_H

#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

#include "framework/scriptvalue.h"
#include "panels/lediconmanager.h"

class LEDButtonWidget;
class QWidget;

/// Takes the profile's "output_text" function, which labels output LEDs, from its output
/// settings model into `function`. A model without one leaves `function` as it was; a text that
/// is not a function is kept too (it labels nothing) and logged to `category`.
void takeOutputTextFunction(const QJsonObject& model, ScriptValue& function,
                            const QLoggingCategory& category);

/// The label of output `number`: what `function` returns for it, or the number itself when
/// there is no function or the call failed (the call has logged the error, and an error text
/// would not fit on an LED anyway).
QString outputText(const ScriptValue& function, int number);

/// A checkable output LED of `size` pixels square with `text` drawn on it, as the panels that
/// set outputs by hand show them.
LEDButtonWidget* makeOutputButton(QWidget* parent, const QString& text,
                                  LEDIconManager::LedColor color, int size);

#endif
