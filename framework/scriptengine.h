#ifndef SCRIPTENGINE_H
#define SCRIPTENGINE_H

#include <QString>

#include "framework/scriptvalue.h"

class QObject;

/// A JavaScript engine for the profiles' scripts. The engine and the libraries it needs are a
/// noticeable part of a start-up that runs no script, so the program loads them on the first
/// script (framework/functionexecutionsupport.cpp) from a library of their own (scripting/),
/// which shares only this header with the program.
class ScriptEngine
{
public:
    virtual ~ScriptEngine() = default;
    /// The engine as an object: deleting it, or the parent it was made with, ends the engine.
    virtual QObject* object() = 0;
    /// Evaluates `source` as a program whose first line is numbered 1; an error is returned.
    virtual ScriptValue evaluate(const QString& source) = 0;
    /// The engine's wrapper of `object`. The object stays owned by C++: the engine's collector
    /// never deletes it.
    virtual ScriptValue newQObject(QObject* object) = 0;
    /// Sets the global `name` to `value`.
    virtual void setGlobal(const QString& name, const ScriptValue& value) = 0;
    virtual void collectGarbage() = 0;
    /// Ends the script running now, and each one after, with an error until cleared; may be
    /// called from any thread.
    virtual void setInterrupted(bool interrupted) = 0;
};

/// The library's one entry point, "skarnelMakeScriptEngine": a new engine whose object has
/// `parent` (may be null).
using MakeScriptEngine = ScriptEngine* (*)(QObject* parent);

#endif
