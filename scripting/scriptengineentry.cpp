// What the program looks up when it loads this library (framework/functionexecutionsupport.cpp).
#include <QObject>
#include <QtGlobal>

#include "scripting/qmlscriptengine.h"

extern "C" Q_DECL_EXPORT ScriptEngine* skarnelMakeScriptEngine(QObject* parent)
{
    return new QmlScriptEngine(parent);
}
