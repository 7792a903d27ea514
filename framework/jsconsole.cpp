#include "framework/jsconsole.h"

#include "framework/frameworklogging.h"

JSConsole::JSConsole(QObject* parent)
    : QObject(parent)
{}

void JSConsole::log(const QString& msg)
{
    qCCritical(lcFramework) << "jsConsole:" << msg;
}
