#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLCDNumber>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>
#include <algorithm>

#include "app/configfile.h"
#include "areas/areaobject.h"
#include "framework/functionexecutionsupport.h"
#include "framework/scriptengine.h"
#include "iomonitorrows.h"
#include "panels/inputoutputwidget.h"
#include "panels/ledlabelwidget.h"
#include "panels/outputledcolor.h"
#include "support/screenshot.h"

using namespace IoMonitorRows;

namespace {

/// Marks the monitor's texts as a second language would change them.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArray(context) != "InputOutputWidget" && QByteArray(context) != "SensorWords") {
            return QString();
        }
        return QStringLiteral("[ja]") + QString::fromUtf8(sourceText);
    }
};

template <typename T>
T* child(const QWidget& monitor, const char* name)
{
    T* found = monitor.findChild<T*>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

bool shown(const InputOutputWidget& monitor, const char* name)
{
    return child<QWidget>(monitor, name)->isVisibleTo(&monitor);
}

double outputValue(const InputOutputWidget& monitor)
{
    return child<QLCDNumber>(monitor, "outputValue")->value();
}

/// The "output_settings" of a shipped profile, as the program reads it.
QJsonObject profileOutputSettings(const QString& file)
{
    QFile source(QStringLiteral(SKARNEL_SOURCE_DIR "/profiles/") + file);
    if (!source.open(QIODevice::ReadOnly)) {
        return QJsonObject();
    }
    // The profile's includes hold no output settings; outside the build they read as {}.
    const QJsonObject profile =
        QJsonDocument::fromJson(expandIncludes(source.readAll(), QStringLiteral("/nonexistent")))
            .object();
    return profile.value(QStringLiteral("output_settings")).toObject();
}

/// The same text on each of three LEDs.
QStringList repeated(const QString& text)
{
    return QStringList{text, text, text};
}

QJsonObject scripts(const QString& text, const QString& value = QString(),
                    const QString& independent = QString())
{
    QJsonObject model;
    model.insert(QStringLiteral("output_text"), text);
    model.insert(QStringLiteral("output_value"), value);
    model.insert(QStringLiteral("independent_visible"), independent);
    return model;
}

}  // namespace

class TestInputOutputWidget : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void bitLayouts_data();
    void bitLayouts();
    void countChanges();
    void auxiliaryNamesReplaced();
    void counters_data();
    void counters();
    void inactiveMonitorKeepsLastValues();
    void numbersFollowAtTheirPace();
    void resetOverlayClearsLiveValues();
    void profileScripts();
    void brokenScripts_data();
    void brokenScripts();
    void throwingFlagCountsAsTrue();
    void replacedScriptAppliesToTheSameDetection_data();
    void replacedScriptAppliesToTheSameDetection();
    void areaSurvivesCollection();
    void languageChange();
    void boxesAsHighAsTheirRow_data();
    void boxesAsHighAsTheirRow();
    void pictures();
};

void TestInputOutputWidget::startsEmpty()
{
    InputOutputWidget monitor;
    for (const char* name : {"inputLCD", "areaGroup", "inputGroup", "outputGroup", "outputValue",
                             "sectionGroup", "resetButton"}) {
        QVERIFY2(!shown(monitor, name), name);
    }
    QVERIFY(monitor.isActive());
    QCOMPARE(monitor.outputColorModel(), defaultOutputColorModel());
    QCOMPARE(monitor.windowTitle(), QStringLiteral("IOControl"));
}

void TestInputOutputWidget::bitLayouts_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QVector<int>>("words");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("colors");
    QTest::addColumn<QString>("lit");

    const QStringList three{"3", "2", "1"};
    QTest::newRow("3 inputs, word 5")
        << "inputs" << 3 << QByteArray() << false << QVector<int>{5} << three << "GGG"
        << "101";
    QTest::newRow("3 inputs, word 5, inverted")
        << "inputs" << 3 << QByteArray() << true << QVector<int>{5} << three << "GGG"
        << "010";
    QTest::newRow("2 inputs, word 4 cut to its left digits")
        << "inputs" << 2 << QByteArray() << false << QVector<int>{4} << QStringList{"2", "1"}
        << "GG"
        << "10";
    QTest::newRow("4 inputs, scan without inputs")
        << "inputs" << 4 << QByteArray() << false << QVector<int>{-1}
        << QStringList{"4", "3", "2", "1"} << "GGGG"
        << "0001";
    QTest::newRow("4 inputs, scan without inputs, inverted")
        << "inputs" << 4 << QByteArray() << true << QVector<int>{-1}
        << QStringList{"4", "3", "2", "1"} << "GGGG"
        << "1100";
    QTest::newRow("3 outputs in the default colours")
        << "outputs" << 3 << QByteArray() << false << QVector<int>{1} << three << "ROY"
        << "001";
    QTest::newRow("3 outputs, inverted")
        << "outputs" << 3 << QByteArray() << true << QVector<int>{6} << three << "ROY"
        << "001";
    QTest::newRow("3 outputs, scan without outputs")
        << "outputs" << 3 << QByteArray() << false << QVector<int>{-1} << three << "ROY"
        << "111";
    // A damaged information table asked for 40 outputs: the word has 32 bits.
    QTest::newRow("40 outputs shown as 32")
        << "outputs" << 40 << QByteArray() << false << QVector<int>{-1} << QStringList()
        << QString() << QString(32, QLatin1Char('1'));
    // The first name is bit 15, as the simulation sends it: the monitor showed bit 15 on the
    // last name, so simulating A lit B.
    QTest::newRow("auxiliary A;B, bit 15") << "auxiliary" << 0 << QByteArray("A;B") << false
                                           << QVector<int>{32768} << QStringList{"A", "B"} << "BB"
                                           << "10";
    QTest::newRow("auxiliary A;B, bit 14") << "auxiliary" << 0 << QByteArray("A;B") << false
                                           << QVector<int>{16384} << QStringList{"A", "B"} << "BB"
                                           << "01";
    QTest::newRow("auxiliary A;B, scan without the word leaves them")
        << "auxiliary" << 0 << QByteArray("A;B") << false << QVector<int>{32768, -1}
        << QStringList{"A", "B"} << "BB"
        << "10";
    QTest::newRow("auxiliary with an empty name")
        << "auxiliary" << 0 << QByteArray("A;") << false << QVector<int>{16384}
        << QStringList{"A", ""} << "BB"
        << "01";
}

void TestInputOutputWidget::bitLayouts()
{
    QFETCH(QString, row);
    QFETCH(int, count);
    QFETCH(QByteArray, names);
    QFETCH(bool, inverted);
    QFETCH(QVector<int>, words);
    QFETCH(QStringList, labels);
    QFETCH(QString, colors);
    QFETCH(QString, lit);

    InputOutputWidget monitor;
    QVector<LEDLabelWidget*> leds;
    QStringList shownLabels;
    if (row == QLatin1String("inputs")) {
        monitor.setInputCount(count);
        monitor.setInvertedInput(inverted);
        for (int word : words) {
            monitor.setInputNumber(word);
        }
        leds = inputs(monitor);
        shownLabels = texts(leds);
    } else if (row == QLatin1String("outputs")) {
        monitor.setOutputCount(count);
        monitor.setInvertedOutput(inverted);
        for (int word : words) {
            monitor.setDetectionNumber(word);
        }
        leds = outputs(monitor);
        shownLabels = texts(leds);
    } else {
        monitor.setAuxiliaryOutput(names);
        for (int word : words) {
            monitor.setAuxiliaryNumber(word);
        }
        leds = auxiliaries(monitor);
        for (QGroupBox* box : auxiliaryBoxes(monitor)) {
            QCOMPARE(box->objectName(), box->title());
            shownLabels.append(box->title());
        }
    }
    if (!labels.isEmpty()) {
        QCOMPARE(shownLabels, labels);
    }
    if (!colors.isEmpty()) {
        QCOMPARE(IoMonitorRows::colors(leds), colors);
    }
    QCOMPARE(IoMonitorRows::lit(leds), lit);
}

void TestInputOutputWidget::countChanges()
{
    InputOutputWidget monitor;
    QSignalSpy inputSpy(&monitor, &InputOutputWidget::inputCountChanged);
    monitor.setInputCount(3);
    monitor.setOutputCount(2);
    QVERIFY(shown(monitor, "inputGroup"));
    QVERIFY(shown(monitor, "inputLCD"));
    QVERIFY(shown(monitor, "outputGroup"));
    const QVector<LEDLabelWidget*> before = inputs(monitor);

    monitor.setInputCount(3);
    QCOMPARE(inputs(monitor), before);
    QCOMPARE(inputSpy.count(), 1);

    QPointer<LEDLabelWidget> old = before.first();
    monitor.setInputCount(0);
    monitor.setOutputCount(0);
    QVERIFY(old.isNull());
    QVERIFY(inputs(monitor).isEmpty());
    QVERIFY(outputs(monitor).isEmpty());
    QVERIFY(!shown(monitor, "inputGroup"));
    QVERIFY(!shown(monitor, "inputLCD"));
    QVERIFY(!shown(monitor, "outputGroup"));
    QCOMPARE(inputSpy.count(), 2);
    QCOMPARE(inputSpy.last().at(0).toInt(), 0);

    // New output LEDs show the stored detection word at once; new input LEDs start unlit.
    monitor.setInputNumber(1);
    monitor.setDetectionNumber(2);
    monitor.setInputCount(2);
    monitor.setOutputCount(2);
    QCOMPARE(lit(inputs(monitor)), QStringLiteral("00"));
    QCOMPARE(lit(outputs(monitor)), QStringLiteral("10"));
}

void TestInputOutputWidget::auxiliaryNamesReplaced()
{
    InputOutputWidget monitor;
    QSignalSpy spy(&monitor, &InputOutputWidget::auxiliaryOutputChanged);
    monitor.setAuxiliaryOutput("A;B;C");
    monitor.setAuxiliaryNumber(32768);
    monitor.setAuxiliaryOutput("D");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QVector<QGroupBox*> boxes = auxiliaryBoxes(monitor);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->title(), QStringLiteral("D"));
    QCOMPARE(monitor.findChildren<QGroupBox*>(QStringLiteral("A")).size(), 0);
    QCOMPARE(lit(auxiliaries(monitor)), QStringLiteral("0"));
    QCOMPARE(monitor.auxiliaryOutput(), QByteArray("D"));
    QCOMPARE(spy.count(), 2);

    monitor.setAuxiliaryOutput(QByteArray());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(auxiliaryBoxes(monitor).isEmpty());
    QVERIFY(monitor.findChildren<QGroupBox*>(QStringLiteral("D")).isEmpty());
}

void TestInputOutputWidget::counters_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("plain numbers") << QString() << QString();
    QTest::newRow("profile text") << "(function(n) { return 'N' + n; })"
                                  << "N";
}

void TestInputOutputWidget::counters()
{
    QFETCH(QString, script);
    QFETCH(QString, prefix);

    InputOutputWidget monitor;
    monitor.setOutputSettingsModel(scripts(script));
    monitor.setOutputCount(3);
    QCOMPARE(texts(outputs(monitor)), (QStringList{prefix + "3", prefix + "2", prefix + "1"}));

    monitor.setProperty("useCounter", true);
    QVERIFY(shown(monitor, "resetButton"));
    QTest::mouseClick(child<QPushButton>(monitor, "resetButton"), Qt::LeftButton);
    const QStringList zero = repeated(prefix + "0");
    QCOMPARE(texts(outputs(monitor)), zero);

    // Every change of the word counts on every output, lit or not.
    monitor.setDetectionNumber(1);
    QCOMPARE(texts(outputs(monitor)), repeated(prefix + "1"));
    monitor.setDetectionNumber(1);
    monitor.setDetectionNumber(4);
    QCOMPARE(texts(outputs(monitor)), repeated(prefix + "2"));
    QCOMPARE(lit(outputs(monitor)), QStringLiteral("100"));

    QTest::mouseClick(child<QPushButton>(monitor, "resetButton"), Qt::LeftButton);
    QCOMPARE(texts(outputs(monitor)), zero);

    monitor.setUseCounter(false);
    QVERIFY(!shown(monitor, "resetButton"));
    QCOMPARE(texts(outputs(monitor)), (QStringList{prefix + "3", prefix + "2", prefix + "1"}));
}

void TestInputOutputWidget::inactiveMonitorKeepsLastValues()
{
    InputOutputWidget monitor;
    monitor.setInputCount(3);
    monitor.setOutputCount(3);
    monitor.setAuxiliaryOutput("A");
    monitor.setOutputValueVisible(true);
    monitor.setDetectionNumber(2);
    QCOMPARE(outputValue(monitor), 0.0);

    QSignalSpy activeSpy(&monitor, &InputOutputWidget::activeStateChanged);
    monitor.setActive(false);
    QSignalSpy inputSpy(&monitor, &InputOutputWidget::inputNumberChanged);
    QSignalSpy areaSpy(&monitor, &InputOutputWidget::areaNumberChanged);
    QSignalSpy detectionSpy(&monitor, &InputOutputWidget::detectionNumberChanged);
    QSignalSpy auxiliarySpy(&monitor, &InputOutputWidget::auxiliaryNumberChanged);
    monitor.setInputNumber(7);
    monitor.setAreaNumber(4);
    monitor.setDetectionNumber(5);
    monitor.setAuxiliaryNumber(32768);
    monitor.setOutputValue(5);
    QCOMPARE(inputSpy.count() + areaSpy.count() + detectionSpy.count() + auxiliarySpy.count(), 0);
    QCOMPARE(monitor.inputNumber(), 0);
    QCOMPARE(monitor.detectionNumber(), 2);
    QCOMPARE(lit(inputs(monitor)), QStringLiteral("000"));
    QCOMPARE(lit(outputs(monitor)), QStringLiteral("010"));
    QCOMPARE(lit(auxiliaries(monitor)), QStringLiteral("0"));
    QCOMPARE(outputValue(monitor), 0.0);

    // Configuration still applies while inactive.
    monitor.setInvertedInput(true);
    QCOMPARE(lit(inputs(monitor)), QStringLiteral("111"));

    monitor.setActive(true);
    QCOMPARE(outputValue(monitor), 2.0);
    QCOMPARE(activeSpy.count(), 2);
    QCOMPARE(activeSpy.last().at(0).toBool(), true);
}

// The input, area and output value numbers change at most once a refresh interval and show
// the latest words then; the LEDs follow every word.
void TestInputOutputWidget::numbersFollowAtTheirPace()
{
    InputOutputWidget monitor;
    monitor.setInputCount(3);
    monitor.setOutputCount(3);
    monitor.setAreaNumberVisible(true);
    const auto numbers = [&monitor] {
        return QStringLiteral("%1 %2 %3")
            .arg(child<QLCDNumber>(monitor, "inputLCD")->intValue())
            .arg(child<QLCDNumber>(monitor, "areaLCD")->intValue())
            .arg(outputValue(monitor));
    };
    monitor.setRefreshInterval(60000);
    monitor.setInputNumber(1);
    monitor.setAreaNumber(4);
    monitor.setOutputValue(2);
    QCOMPARE(numbers(), QStringLiteral("1 0 0"));

    monitor.setInputNumber(5);
    monitor.setAreaNumber(6);
    monitor.setDetectionNumber(1);
    monitor.setOutputValue(1);
    QCOMPARE(monitor.inputNumber(), 5);
    QCOMPARE(monitor.areaNumber(), 6);
    QCOMPARE(numbers(), QStringLiteral("1 0 0"));
    // The LEDs are not held back: the rightmost output is lit, inputs 3 and 1 are lit.
    const QList<LEDLabelWidget*> leds = monitor.findChildren<LEDLabelWidget*>();
    int lit = 0;
    for (const LEDLabelWidget* led : leds) {
        lit += led->activated() ? 1 : 0;
    }
    QCOMPARE(lit, 3);

    monitor.setRefreshInterval(0);
    QCOMPARE(numbers(), QStringLiteral("5 6 1"));
    monitor.setRefreshInterval(50);
    monitor.setInputNumber(2);
    monitor.setInputNumber(7);
    QTRY_COMPARE(numbers(), QStringLiteral("7 6 1"));
}

void TestInputOutputWidget::resetOverlayClearsLiveValues()
{
    InputOutputWidget monitor;
    monitor.setInputCount(2);
    monitor.setOutputCount(2);
    monitor.setAuxiliaryOutput("A");
    monitor.setInputNumber(3);
    monitor.setAreaNumber(5);
    monitor.setDetectionNumber(3);
    monitor.setAuxiliaryNumber(32768);
    monitor.setOutputValue(3);
    QSignalSpy detectionSpy(&monitor, &InputOutputWidget::detectionNumberChanged);

    monitor.resetOverlay();
    QCOMPARE(monitor.inputNumber(), 0);
    QCOMPARE(monitor.areaNumber(), 0);
    QCOMPARE(monitor.detectionNumber(), 0);
    QCOMPARE(monitor.auxiliaryNumber(), 0);
    QCOMPARE(lit(inputs(monitor)) + lit(outputs(monitor)) + lit(auxiliaries(monitor)),
             QStringLiteral("00000"));
    QCOMPARE(outputValue(monitor), 0.0);
    QCOMPARE(detectionSpy.count(), 1);
    QCOMPARE(detectionSpy.at(0).at(0).toInt(), 0);
}

void TestInputOutputWidget::profileScripts()
{
    const QJsonObject settings = profileOutputSettings(QStringLiteral("zx-emu-40.json"));
    QVERIFY(!settings.isEmpty());
    const QJsonArray colors = settings.value(QStringLiteral("output_colors")).toArray();

    InputOutputWidget monitor;
    monitor.setOutputCount(3);
    monitor.setOutputSettingsModel(settings);
    QCOMPARE(monitor.outputColorModel(), colors);
    const QVector<LEDLabelWidget*> leds = outputs(monitor);
    // Output 1 warns in yellow, outputs 2 and 3 stop in red.
    QCOMPARE(IoMonitorRows::colors(leds), QStringLiteral("RRY"));
    QVERIFY(shown(monitor, "sectionGroup"));
    QVERIFY(shown(monitor, "outputValue"));
    // The texts follow the scripts from the next change of the word on.
    QCOMPARE(texts(leds), (QStringList{"3", "2", "1"}));
    monitor.setDetectionNumber(1);
    QCOMPARE(texts(leds), (QStringList{"H", "S", "W"}));
    monitor.setAreaScript(ScriptValue(1));
    monitor.setOutputValue(6);
    QCOMPARE(outputValue(monitor), 6.0);

    // Only the visibility given: colours and scripts stay.
    monitor.setOutputSettingsModel(QJsonObject{{"output_value_visible", false}});
    QVERIFY(!shown(monitor, "sectionGroup"));
    QCOMPARE(monitor.outputColorModel(), colors);
    monitor.setDetectionNumber(2);
    QCOMPARE(texts(leds), (QStringList{"H", "S", "W"}));

    monitor.setOutputSettingsModel(QJsonObject{{"output_value_visible", true}});
    monitor.setDefaultOutputSettings();
    QVERIFY(!shown(monitor, "sectionGroup"));
    QCOMPARE(monitor.outputColorModel(), colors);
    monitor.setDetectionNumber(4);
    QCOMPARE(texts(leds), (QStringList{"3", "2", "1"}));
}

void TestInputOutputWidget::brokenScripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<double>("shownValue");

    QTest::newRow("syntax errors fall back to numbers")
        << "(function(n) { return 'X' + ; })"
        << "(function(d) { return d * ; })" << QStringList{"3", "2", "1"} << 5.0;
    QTest::newRow("a bare function is no expression")
        << "function(n) { return 'X' + n; }"
        << "function(d) { return 9; }" << QStringList{"3", "2", "1"} << 5.0;
    QTest::newRow("not a function") << "42"
                                    << "'text'" << QStringList{"3", "2", "1"} << 5.0;
    QTest::newRow("throwing scripts show the error")
        << "(function(n) { throw new Error('bad ' + n); })"
        << "(function(d) { throw new Error('no value'); })"
        << QStringList{"Error: bad 3", "Error: bad 2", "Error: bad 1"} << 0.0;
}

void TestInputOutputWidget::brokenScripts()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QStringList, labels);
    QFETCH(double, shownValue);

    InputOutputWidget monitor;
    monitor.setOutputSettingsModel(scripts(text, value));
    monitor.setOutputCount(3);
    monitor.setOutputValueVisible(true);
    QCOMPARE(texts(outputs(monitor)), labels);
    monitor.setOutputValue(5);
    // An error's text is no number: the display shows no value.
    QCOMPARE(outputValue(monitor), shownValue);
}

void TestInputOutputWidget::throwingFlagCountsAsTrue()
{
    InputOutputWidget monitor;
    monitor.setOutputSettingsModel(scripts(
        QString(), QStringLiteral("(function(d, independent) { return independent ? 1 : 2; })"),
        QStringLiteral("(function(area) { throw new Error('no area'); })")));
    monitor.setOutputValue(0);
    QCOMPARE(outputValue(monitor), 2.0);
    monitor.setAreaScript(ScriptValue(1));
    monitor.setOutputValue(0);
    QCOMPARE(outputValue(monitor), 1.0);
    // The scans select an area with nothing for the script (none, laser off, output demo): the
    // flag goes.
    monitor.setAreaScript(ScriptValue());
    monitor.setOutputValue(0);
    QCOMPARE(outputValue(monitor), 2.0);
}

void TestInputOutputWidget::replacedScriptAppliesToTheSameDetection_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("shownValue");

    QTest::newRow("another script") << "(function(d) { return d + 100; })" << 105.0;
    QTest::newRow("default settings") << QString() << 5.0;
}

void TestInputOutputWidget::replacedScriptAppliesToTheSameDetection()
{
    QFETCH(QString, script);
    QFETCH(double, shownValue);

    InputOutputWidget monitor;
    monitor.setOutputSettingsModel(
        scripts(QString(), QStringLiteral("(function(d) { return d + 1; })")));
    monitor.setOutputValue(5);
    QCOMPARE(outputValue(monitor), 6.0);
    if (script.isEmpty()) {
        monitor.setDefaultOutputSettings();
    } else {
        monitor.setOutputSettingsModel(scripts(QString(), script));
    }
    // The next scan carries the same detection word.
    monitor.setOutputValue(5);
    QCOMPARE(outputValue(monitor), shownValue);
}

void TestInputOutputWidget::areaSurvivesCollection()
{
    // The current area is handed to the profile's script wrapped for the engine; the engine's
    // collector must never delete it, though it has no parent and the wrapper is gone.
    InputOutputWidget monitor;
    monitor.setOutputSettingsModel(scripts(
        QString(), QStringLiteral("(function(d, independent) { return independent ? 1 : 2; })"),
        QStringLiteral("(function(area) { return area.objectName === 'Entrance'; })")));
    auto area = QSharedPointer<AreaObject>::create();
    area->setObjectName(QStringLiteral("Entrance"));
    QPointer<AreaObject> watch = area.data();

    monitor.setAreaScript(sharedFunctionExecution().newQObject(area.data()));
    monitor.setOutputValue(0);
    QCOMPARE(outputValue(monitor), 1.0);

    sharedFunctionExecution().engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch.isNull());
    QCOMPARE(area->objectName(), QStringLiteral("Entrance"));

    monitor.setAreaScript(sharedFunctionExecution().newQObject(area.data()));
    monitor.setOutputValue(0);
    QCOMPARE(outputValue(monitor), 1.0);
}

void TestInputOutputWidget::languageChange()
{
    InputOutputWidget monitor;
    monitor.setAuxiliaryOutput("WARN;FAULT;DIRT;LEVEL2");
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The application posts the language change to its windows.
    QCoreApplication::sendPostedEvents();
    const QString inputs = child<QGroupBox>(monitor, "inputGroup")->title();
    const QString tip = child<QPushButton>(monitor, "resetButton")->toolTip();
    // The sensor family's auxiliary outputs stayed English in the Japanese window; a name of
    // another sensor's own is shown as it gives it.
    const QStringList auxiliaries = {
        child<QGroupBox>(monitor, "WARN")->title(), child<QGroupBox>(monitor, "FAULT")->title(),
        child<QGroupBox>(monitor, "DIRT")->title(), child<QGroupBox>(monitor, "LEVEL2")->title()};
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(inputs, QStringLiteral("[ja]Inputs"));
    QCOMPARE(tip, QStringLiteral("[ja]Clear count"));
    QCOMPARE(auxiliaries, (QStringList{QStringLiteral("[ja]WARN"), QStringLiteral("[ja]FAULT"),
                                       QStringLiteral("[ja]DIRT"), QStringLiteral("LEVEL2")}));
    QCOMPARE(child<QGroupBox>(monitor, "inputGroup")->title(), QStringLiteral("Inputs"));
    // Titled "Section", the box showed the output word on areas that have no sections.
    QCOMPARE(child<QGroupBox>(monitor, "sectionGroup")->title(), QStringLiteral("Output value"));
    QCOMPARE(child<QGroupBox>(monitor, "WARN")->title(), QStringLiteral("WARN"));
}

void TestInputOutputWidget::boxesAsHighAsTheirRow_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("one row") << false;
    QTest::newRow("wrapped into rows") << true;
}

// Wrapped into rows beneath a narrow plot, the area and output value boxes kept the height of
// their digits beside the taller LED boxes: they looked cut off at the top, the digits squeezed.
void TestInputOutputWidget::boxesAsHighAsTheirRow()
{
    QFETCH(bool, wrapped);
    const QJsonObject settings = profileOutputSettings(QStringLiteral("zx-emu-40.json"));
    QVERIFY(!settings.isEmpty());
    QWidget bar;
    auto* monitor = new InputOutputWidget(&bar);
    monitor->setInputCount(5);
    monitor->setOutputCount(3);
    monitor->setAuxiliaryOutput("WARN;FAULT");
    monitor->setOutputSettingsModel(settings);
    monitor->setAreaNumberVisible(true);
    monitor->setOutputValueVisible(true);
    const int width = wrapped ? child<QWidget>(*monitor, "inputGroup")->sizeHint().width() + 20
                              : monitor->sizeHint().width();
    monitor->resize(width, monitor->heightForWidth(width));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    settleLayouts();
    if (wrapped) {
        QVERIFY(!saveScreenshots(monitor, QStringLiteral("iomonitor-wrapped")).contains(QString()));
    }

    QList<QWidget*> boxes;
    for (const char* name : {"inputGroup", "areaGroup", "outputGroup", "sectionGroup"}) {
        boxes << child<QWidget>(*monitor, name);
    }
    for (QGroupBox* box : IoMonitorRows::auxiliaryBoxes(*monitor)) {
        boxes << box;
    }
    QMap<int, QList<QWidget*>> rows;
    for (QWidget* box : qAsConst(boxes)) {
        QVERIFY2(box->isVisibleTo(monitor), qPrintable(box->objectName()));
        rows[box->mapTo(monitor, QPoint()).y()] << box;
    }
    QCOMPARE(rows.size() > 1, wrapped);
    for (const QList<QWidget*>& row : qAsConst(rows)) {
        const int tallest =
            (*std::max_element(row.cbegin(), row.cend(), [](QWidget* a, QWidget* b) {
                return a->height() < b->height();
            }))->height();
        for (QWidget* box : row) {
            QVERIFY2(box->height() == tallest,
                     qPrintable(QStringLiteral("%1: %2 px high in a row %3 px high")
                                    .arg(box->objectName())
                                    .arg(box->height())
                                    .arg(tallest)));
        }
    }
    // The digits take the box's height, as the LEDs beside them do.
    for (const char* name : {"areaLCD", "outputValue"}) {
        const int digits = child<QWidget>(*monitor, name)->height();
        const int led = IoMonitorRows::outputs(*monitor).first()->height();
        QVERIFY2(digits >= led, qPrintable(QStringLiteral("%1: %2 px high beside LEDs %3 px high")
                                               .arg(QLatin1String(name))
                                               .arg(digits)
                                               .arg(led)));
    }
}

void TestInputOutputWidget::pictures()
{
    const QJsonObject settings = profileOutputSettings(QStringLiteral("zx-emu-40.json"));
    QVERIFY(!settings.isEmpty());
    for (const bool inverted : {false, true}) {
        InputOutputWidget monitor;
        monitor.setInputCount(5);
        monitor.setOutputCount(3);
        monitor.setAuxiliaryOutput("WARN;FAULT");
        monitor.setOutputSettingsModel(settings);
        monitor.setAreaNumberVisible(true);
        monitor.setInvertedInput(inverted);
        monitor.setUseCounter(inverted);
        for (int scan = 1; scan <= 12; ++scan) {
            monitor.setInputNumber(scan % 2 == 0 ? 5 : 1);
            monitor.setAreaNumber(scan % 2 == 0 ? 5 : 1);
            if (scan == 6 && inverted) {
                QTest::mouseClick(child<QPushButton>(monitor, "resetButton"), Qt::LeftButton);
            }
            monitor.setDetectionNumber(scan % 3 == 0 ? 5 : 3);
            monitor.setAuxiliaryNumber(32768);
            monitor.setOutputValue(scan % 3 == 0 ? 5 : 3);
        }
        monitor.resize(monitor.sizeHint());
        const QString name = inverted ? QStringLiteral("iomonitor-inverted-counters")
                                      : QStringLiteral("iomonitor-profile");
        QVERIFY(!saveScreenshots(&monitor, name).contains(QString()));
    }
}

QTEST_MAIN(TestInputOutputWidget)
#include "tst_inputoutputwidget.moc"
