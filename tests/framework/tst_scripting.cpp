#include <QPointer>
#include <QtTest>
#include <cmath>
#include <limits>

#include "framework/functionexecutionsupport.h"
#include "framework/jsconsole.h"
#include "framework/scriptengine.h"
#include "framework/scriptruntime.h"

Q_DECLARE_METATYPE(ScriptValue)

class TestScripting : public QObject
{
    Q_OBJECT

private slots:
    void argumentConversion_data();
    void argumentConversion();
    void valuesMadeInCppReadAsTheEnginesOwn_data();
    void valuesMadeInCppReadAsTheEnginesOwn();
    void callFunctionArguments_data();
    void callFunctionArguments();
    void doublesItsArgument();
    void throwingFunctionIsLoggedAndReturned();
    void badSourceDoesNotCrash_data();
    void badSourceDoesNotCrash();
    void consoleLogsQuotedMessage();
    void enginesDoNotShareGlobals();
    void registeredObjectsSurviveCollection_data();
    void registeredObjectsSurviveCollection();
    void sharedInstanceIsOneEngine();
    void ipFromSetting_data();
    void ipFromSetting();
    void runtimeIsReachableFromScripts();
};

void TestScripting::argumentConversion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("double") << QVariant(2.5) << "number"
                            << "2.5";
    QTest::newRow("integer") << QVariant(5) << "number"
                             << "5";
    QTest::newRow("boolean true") << QVariant(true) << "number"
                                  << "1";
    QTest::newRow("boolean false") << QVariant(false) << "number"
                                   << "0";
    QTest::newRow("hex text") << QVariant(QStringLiteral("0x10")) << "number"
                              << "16";
    QTest::newRow("hex text upper digits") << QVariant(QStringLiteral("0x1F")) << "number"
                                           << "31";
    QTest::newRow("decimal text stays text") << QVariant(QStringLiteral("10")) << "string"
                                             << "10";
    QTest::newRow("bad hex stays text") << QVariant(QStringLiteral("0xZZ")) << "string"
                                        << "0xZZ";
    QTest::newRow("capital X stays text") << QVariant(QStringLiteral("0X10")) << "string"
                                          << "0X10";
    QTest::newRow("invalid variant") << QVariant() << "number"
                                     << "0";
    QTest::newRow("list has no integer form") << QVariant(QVariantList{1, 2}) << "number"
                                              << "0";
    QTest::newRow("large integer keeps its value") << QVariant(qlonglong(5000000000LL)) << "number"
                                                   << "5000000000";
}

void TestScripting::argumentConversion()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QString, text);

    FunctionExecutionSupport support;
    QCOMPARE(
        support.callFunction(QStringLiteral("function(v) { return typeof v; }"), value).toString(),
        type);
    QCOMPARE(
        support.callFunction(QStringLiteral("function(v) { return String(v); }"), value).toString(),
        text);
}

void TestScripting::valuesMadeInCppReadAsTheEnginesOwn_data()
{
    QTest::addColumn<ScriptValue>("value");

    QTest::newRow("undefined") << ScriptValue();
    QTest::newRow("zero") << ScriptValue(0);
    QTest::newRow("negative") << ScriptValue(-7);
    QTest::newRow("fraction") << ScriptValue(2.5);
    QTest::newRow("whole double") << ScriptValue(6.0);
    QTest::newRow("large double") << ScriptValue(5000000000.0);
    QTest::newRow("huge double") << ScriptValue(1e21);
    QTest::newRow("tiny double") << ScriptValue(1.5e-7);
    QTest::newRow("millionth") << ScriptValue(0.000001);
    QTest::newRow("not a number") << ScriptValue(std::nan(""));
    QTest::newRow("infinity") << ScriptValue(-std::numeric_limits<double>::infinity());
    QTest::newRow("true") << ScriptValue(true);
    QTest::newRow("false") << ScriptValue(false);
    QTest::newRow("empty text") << ScriptValue(QString());
    QTest::newRow("text") << ScriptValue(QStringLiteral("abc"));
    QTest::newRow("number text") << ScriptValue(QStringLiteral(" 12.5 "));
    QTest::newRow("hex text") << ScriptValue(QStringLiteral("0x1F"));
}

// A value the program makes for a script is read in C++ as the script reads it: the panels
// hold such values without an engine.
void TestScripting::valuesMadeInCppReadAsTheEnginesOwn()
{
    QFETCH(ScriptValue, value);

    FunctionExecutionSupport support;
    const ScriptValue same =
        support.call(support.evaluate(QStringLiteral("(function(v) { return v; })")), {value});
    QVERIFY(same.data());
    QCOMPARE(value.isUndefined(), same.isUndefined());
    QCOMPARE(value.isNumber(), same.isNumber());
    QCOMPARE(value.isCallable(), false);
    QCOMPARE(value.isError(), false);
    QCOMPARE(value.toString(), same.toString());
    QCOMPARE(value.toBool(), same.toBool());
    if (std::isnan(same.toNumber())) {
        QVERIFY(std::isnan(value.toNumber()));
    } else {
        QCOMPARE(value.toNumber(), same.toNumber());
    }
    QCOMPARE(value.toInt(), same.toInt());
}

void TestScripting::callFunctionArguments_data()
{
    QTest::addColumn<QVariantList>("extra");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("joined");

    QTest::newRow("value only") << QVariantList{} << QString() << "7";
    QTest::newRow("empty last is not passed") << QVariantList{} << ""
                                              << "7";
    QTest::newRow("last") << QVariantList{} << "x"
                          << "7|x";
    QTest::newRow("extra then last") << QVariantList{1.5, QStringLiteral("0x2")} << "y"
                                     << "7|1.5|2|y";
    QTest::newRow("last converted like any text") << QVariantList{true} << "0x3"
                                                  << "7|1|3";
}

void TestScripting::callFunctionArguments()
{
    QFETCH(QVariantList, extra);
    QFETCH(QString, last);
    QFETCH(QString, joined);

    const QString join =
        QStringLiteral("function() { return Array.prototype.slice.call(arguments).join('|'); }");
    FunctionExecutionSupport support;
    QCOMPARE(support.callFunction(join, 7, extra, last).toString(), joined);
    if (extra.isEmpty()) {
        QCOMPARE(support.callFunction(join, 7, last).toString(), joined);
    }
    QCOMPARE(support.callFunction(join, 7, static_cast<QObject*>(nullptr)).toString(),
             QStringLiteral("7"));
    QObject named;
    named.setObjectName(QStringLiteral("thing"));
    QCOMPARE(
        support
            .callFunction(QStringLiteral("function(v, o) { return v + o.objectName; }"), 7, &named)
            .toString(),
        QStringLiteral("7thing"));
}

void TestScripting::doublesItsArgument()
{
    FunctionExecutionSupport support;
    const ScriptValue result =
        support.callFunction(QStringLiteral("function(x) { return x * 2; }"), 3.0);
    QVERIFY(result.isNumber());
    QCOMPARE(result.toNumber(), 6.0);
}

void TestScripting::throwingFunctionIsLoggedAndReturned()
{
    FunctionExecutionSupport support;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("boom")));
    const ScriptValue result =
        support.callFunction(QStringLiteral("function() { throw new Error('boom'); }"), 0);
    QVERIFY(result.isError());
    QVERIFY(result.toString().contains(QStringLiteral("boom")));
}

void TestScripting::badSourceDoesNotCrash_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("undefined");

    QTest::newRow("syntax error") << "function( {"
                                  << "SyntaxError" << true;
    QTest::newRow("empty source") << ""
                                  << "SyntaxError" << true;
    QTest::newRow("not a function") << "42"
                                    << "" << true;
    QTest::newRow("unknown name") << "function() { return missing + 1; }"
                                  << "ReferenceError" << false;
}

void TestScripting::badSourceDoesNotCrash()
{
    QFETCH(QString, source);
    QFETCH(QString, logged);
    QFETCH(bool, undefined);

    FunctionExecutionSupport support;
    if (!logged.isEmpty()) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(logged));
    }
    const ScriptValue result = support.callFunction(source, 1);
    QCOMPARE(result.isUndefined(), undefined);
    QCOMPARE(result.isError(), !undefined);
}

void TestScripting::consoleLogsQuotedMessage()
{
    FunctionExecutionSupport support;
    QTest::ignoreMessage(QtCriticalMsg, "jsConsole: \"x\"");
    support.callFunction(QStringLiteral("function() { console.log('x'); return 1; }"), 0);
}

void TestScripting::enginesDoNotShareGlobals()
{
    FunctionExecutionSupport first;
    FunctionExecutionSupport second;
    first.evaluate(QStringLiteral("var shared = 5;"));
    QCOMPARE(first.callFunction(QStringLiteral("function() { return shared; }"), 0).toInt(), 5);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("shared")));
    QVERIFY(second.callFunction(QStringLiteral("function() { return shared; }"), 0).isError());
}

void TestScripting::registeredObjectsSurviveCollection_data()
{
    QTest::addColumn<int>("route");
    QTest::newRow("registered global") << 0;
    QTest::newRow("wrapper") << 1;
    QTest::newRow("call argument") << 2;
}

void TestScripting::registeredObjectsSurviveCollection()
{
    QFETCH(int, route);

    // The engine's collector used to delete parentless objects it had been given, taking
    // devices and models away from their C++ owners.
    auto* object = new QObject;
    QPointer<QObject> guard(object);
    {
        FunctionExecutionSupport support;
        if (route == 0) {
            support.registerObject(object, QStringLiteral("device"));
            support.evaluate(QStringLiteral("device = null;"));
        } else if (route == 1) {
            support.newQObject(object);
        } else {
            support.callFunction(QStringLiteral("function(v, o) { return 0; }"), 0, object);
        }
        support.engine()->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QVERIFY(support.console());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    delete object;
}

void TestScripting::sharedInstanceIsOneEngine()
{
    FunctionExecutionSupport& shared = sharedFunctionExecution();
    QCOMPARE(&sharedFunctionExecution(), &shared);
    QVERIFY(shared.engine());
    QVERIFY(!shared.engine()->object()->parent());
    shared.evaluate(QStringLiteral("var counter = 41;"));
    QCOMPARE(sharedFunctionExecution()
                 .callFunction(QStringLiteral("function() { return ++counter; }"), 0)
                 .toInt(),
             42);
    // The console has no owner here, so only its ownership keeps the collector off it.
    shared.engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shared.console());
    QTest::ignoreMessage(QtCriticalMsg, "jsConsole: \"still here\"");
    shared.callFunction(QStringLiteral("function() { console.log('still here'); }"), 0);
}

void TestScripting::ipFromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("ip");

    QTest::newRow("default address") << "192168000010"
                                     << "192.168.0.10";
    QTest::newRow("leading zeros dropped") << "010000000001"
                                           << "10.0.0.1";
    QTest::newRow("too short") << "12345"
                               << "";
    QTest::newRow("spaces and tail ignored") << "  001002003004999  "
                                             << "1.2.3.4";
    QTest::newRow("eleven digits") << "19216800001"
                                   << "";
    QTest::newRow("group that is not a number") << "192abc000010"
                                                << "192.0.0.10";
    QTest::newRow("empty") << ""
                           << "";
}

void TestScripting::ipFromSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, ip);
    ScriptRuntime runtime;
    QCOMPARE(runtime.getIpFromSetting(setting), ip);
}

void TestScripting::runtimeIsReachableFromScripts()
{
    QObject owner;
    FunctionExecutionSupport support(&owner);
    QCOMPARE(support.engine()->object()->parent(), &owner);
    ScriptRuntime runtime;
    support.registerObject(&runtime, QStringLiteral("runtime"));
    QCOMPARE(
        support
            .callFunction(QStringLiteral("function(v) { return runtime.getIpFromSetting(v); }"),
                          QStringLiteral("192168000010"))
            .toString(),
        QStringLiteral("192.168.0.10"));
}

QTEST_GUILESS_MAIN(TestScripting)
#include "tst_scripting.moc"
