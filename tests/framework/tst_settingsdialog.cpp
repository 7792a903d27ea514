#include <QJsonDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "framework/elidedlabel.h"
#include "framework/parametersview.h"
#include "framework/settingscontent.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"

namespace {

// Two text settings "a" and "b" and a check box "c".
const QByteArray kPage = R"([
    {"name":"a","widget_type":"textbox","values":{"max_length":20},"default_value":"5"},
    {"name":"b","widget_type":"textbox","values":{"max_length":20},"default_value":"x"},
    {"name":"c","widget_type":"checkbox","values":{},"default_value":0}])";

// The page above where "b" follows every change of "a": it says so in a box each time and
// keeps the word "seen" once "a" was 1, whatever "a" becomes later.
const QByteArray kWatchedPage = R"([
    {"name":"a","widget_type":"textbox","values":{"max_length":20},"default_value":"5"},
    {"name":"b","widget_type":"textbox","values":{"max_length":20},"default_value":"x",
     "onValueChanged":[{"dependsOn":"a",
        "showMessage":"function(b, a) { return 'a is ' + a; }",
        "setValue":"function(b, a) { return a == 1 ? 'seen' : b; }"}]},
    {"name":"c","widget_type":"checkbox","values":{},"default_value":0}])";

struct Dialog
{
    explicit Dialog(const QByteArray& page = kPage)
    {
        dialog.setDialogs(&dialogs);
        dialog.page()->setDialogs(&dialogs);
        dialog.page()->setLanguage(QStringLiteral("en"));
        dialog.setModel(QJsonDocument::fromJson(page).array());
    }
    ParameterRecord* record(const QByteArray& name)
    {
        return dialog.page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    }
    QToolButton* button(const char* name)
    {
        return dialog.findChild<QToolButton*>(QString::fromLatin1(name));
    }
    ScriptedUserDialogs dialogs;
    SettingsDialog dialog;
};

// A min-max pair "r" between two text settings.
const QByteArray kPairPage = R"([
    {"name":"a","widget_type":"textbox","values":{"max_length":20},"default_value":"x"},
    {"name":"r","widget_type":"minmaxspinbox","default_value":[1,5],
     "values":[{"min":0,"max":90},{"min":0,"max":90}]},
    {"name":"b","widget_type":"textbox","values":{"max_length":20},"default_value":"y"}])";

const QByteArray kChoicePage = R"([
    {"name":"choice","widget_type":"combobox","default_value":1,
     "values":[{"value":"1","title":"one"},{"value":"two","title":"two"}]},
    {"name":"number","widget_type":"spinbox","values":{"min":-50,"max":50},"default_value":0}])";

QJsonArray profilePage(const QString& file)
{
    QFile f(QStringLiteral(SKARNEL_PROFILES_DIR "/") + file);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).array()
                                       : QJsonArray();
}

}  // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void contentLines_data();
    void contentLines();
    void contentIsOneLinePerSettingInPageOrder();
    void setContent_data();
    void setContent();
    void earlierLinesLeaveTheLastAsItReads_data();
    void earlierLinesLeaveTheLastAsItReads();
    void contentRoundTripKeepsEmptyValues();
    void remoteContentEnablesReset();
    void setModelKeepsValues();
    void dependencyBlocks_data();
    void dependencyBlocks();
    void previewMode();
    void writeWithoutSensor_data();
    void writeWithoutSensor();
    void parametersView();
    void minMaxPairRoundTrips_data();
    void minMaxPairRoundTrips();
    void dialogsReachThePage();
    void everyRowFitsTheNarrowPanel_data();
    void everyRowFitsTheNarrowPanel();
};

void TestSettingsDialog::contentLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("plain") << "a=7" << true << "a" << QVariant(7);
    QTest::newRow("colon") << "a:7" << true << "a" << QVariant(7);
    QTest::newRow("spaces") << " a = -5 " << true << "a" << QVariant(-5);
    QTest::newRow("plus sign") << "a=+7" << true << "a" << QVariant(7);
    // Empty values and values with separators used to be dropped on reading.
    QTest::newRow("empty value") << "a=" << true << "a" << QVariant(QString());
    QTest::newRow("value with separators") << "a=1=2:3" << true << "a" << QVariant("1=2:3");
    QTest::newRow("hexadecimal stays text") << "a=0x1F" << true << "a" << QVariant("0x1F");
    QTest::newRow("decimal point stays text") << "a=1.5" << true << "a" << QVariant("1.5");
    QTest::newRow("no separator") << "abc" << false << "" << QVariant();
}

void TestSettingsDialog::contentLines()
{
    QFETCH(QString, line);
    QFETCH(bool, split);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    SettingsContentLine parsed;
    QCOMPARE(splitSettingsContentLine(line, &parsed), split);
    if (split) {
        QCOMPARE(parsed.key, key);
        const QVariant read = settingsContentValue(parsed.text);
        QCOMPARE(read.userType(), value.userType());
        QCOMPARE(read, value);
    }
}

void TestSettingsDialog::contentIsOneLinePerSettingInPageOrder()
{
    Dialog d;
    QCOMPARE(d.dialog.content(), QStringLiteral("a=5\nb=x\nc=0"));
    QCOMPARE(d.dialog.settingCount(), 3);
    SettingsDialog empty;
    QCOMPARE(empty.content(), QString());
}

void TestSettingsDialog::setContent_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("exceptions");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("messages");

    QTest::newRow("applied in page order")
        << kPage << "b=2\na=1" << QStringList() << "a=1\nb=2\nc=0"
        << "a,b" << 0;
    QTest::newRow("exception left alone") << kPage << "a=1" << QStringList{"a"} << "a=5\nb=x\nc=0"
                                          << "" << 0;
    QTest::newRow("unknown key") << kPage << "z=3" << QStringList() << "a=5\nb=x\nc=0"
                                 << "" << 0;
    QTest::newRow("last of repeated wins")
        << kPage << "a=1\nb=y\na=2" << QStringList() << "a=2\nb=y\nc=0"
        << "a,a,b" << 0;
    QTest::newRow("empty value restored") << kPage << "a=\n\nc=1" << QStringList() << "a=\nb=x\nc=1"
                                          << "a,c" << 0;
    // A text of digits was read as a number and lost its leading zeros.
    // A project's text is kept as written, sign and all.
    QTest::newRow("digits of a text kept")
        << kPage << "a=007\nb=+7" << QStringList() << "a=007\nb=+7\nc=0"
        << "a,b" << 0;
    // A file of thousands of lines of one setting changed it once a line on the interface
    // thread, for seconds, though no rule could see the values in between.
    QTest::newRow("repeats of a setting no rule watches")
        << kPage << "a=1\na=2\na=3\nb=y\na=2\na=2\nb=z\na=4\na=4" << QStringList()
        << "a=4\nb=z\nc=0"
        << "a,a,b,b" << 0;
    QTest::newRow("repeats that come back to the value before")
        << kPage << "a=1\na=5\na=5" << QStringList() << "a=5\nb=x\nc=0"
        << "a,a" << 0;
    QTest::newRow("repeats of an exception left alone")
        << kPage << "a=1\na=2\nb=3" << QStringList{"a"} << "a=5\nb=3\nc=0"
        << "b" << 0;
    QTest::newRow("last pair that reads wins")
        << kPairPage << "r=2,3\nr=7,8\nr=4,5\nr=9" << QStringList() << "a=x\nr=4,5\nb=y"
        << "r,r" << 0;
    // The rules of "b" see every value "a" takes: the 1 in between leaves its mark.
    QTest::newRow("repeats of a watched setting each run its rules")
        << kWatchedPage << "a=1\na=2\na=3" << QStringList() << "a=3\nb=seen\nc=0"
        << "b,a,a,a" << 3;
    QTest::newRow("repeats of one value of a watched setting run its rules once")
        << kWatchedPage << "a=1\na=1\na=1\nb=y\na=2\na=2\na=2" << QStringList() << "a=2\nb=y\nc=0"
        << "b,a,a,b" << 2;
    // 200,000 lines of a watched setting taking two values in turn ran its rules (and showed a
    // box) for each line: the window stood still for minutes. Only the last changes are taken;
    // the 1 at the start is one of those left out, so "b" never sees it.
    QTest::newRow("a watched setting changing without end")
        << kWatchedPage << "a=1\n" + QString("a=2\na=3\n").repeated(100000) << QStringList()
        << "a=3\nb=x\nc=0" << QStringLiteral("a,").repeated(64).chopped(1) << 64;
}

void TestSettingsDialog::setContent()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, content);
    QFETCH(QStringList, exceptions);
    QFETCH(QString, expected);
    QFETCH(QString, order);
    QFETCH(int, messages);
    Dialog d(page);
    const int before = d.dialogs.requests().size();
    QStringList changes;
    connect(&d.dialog, &SettingsDialog::parameterChanged, &d.dialog,
            [&changes](const QByteArray& key) { changes.append(QString::fromLatin1(key)); });
    d.dialog.setContent(content, exceptions);
    QCOMPARE(d.dialog.content(), expected);
    QCOMPARE(changes.join(','), order);
    QCOMPARE(d.dialogs.requests().size() - before, messages);
}

void TestSettingsDialog::earlierLinesLeaveTheLastAsItReads_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("last");

    // The word, beyond the list, was kept as it is, and "012" read after it stayed that text;
    // on its own it is the number 12: the project saved another value than it opened.
    QTest::newRow("word then padded number for a list") << "choice=w\nchoice:012"
                                                        << "choice=012";
    QTest::newRow("word then number for a list") << "choice=w\nchoice=1"
                                                 << "choice=1";
    QTest::newRow("word then padded number for a number") << "number=w\nnumber=007"
                                                          << "number=007";
}

void TestSettingsDialog::earlierLinesLeaveTheLastAsItReads()
{
    QFETCH(QString, content);
    QFETCH(QString, last);
    Dialog all(kChoicePage);
    all.dialog.setContent(content);
    Dialog alone(kChoicePage);
    alone.dialog.setContent(last);
    QCOMPARE(all.dialog.content(), alone.dialog.content());
    QCOMPARE(all.record("choice")->localValue(), alone.record("choice")->localValue());
    QCOMPARE(all.record("choice")->localValue().type(),
             alone.record("choice")->localValue().type());

    // What it saves opens as itself.
    Dialog reopened(kChoicePage);
    reopened.dialog.setContent(all.dialog.content());
    QCOMPARE(reopened.dialog.content(), all.dialog.content());
}

void TestSettingsDialog::contentRoundTripKeepsEmptyValues()
{
    Dialog d;
    d.record("a")->setLocalValue(QString());
    d.record("c")->setLocalValue(2);
    const QString saved = d.dialog.content();
    Dialog other;
    other.dialog.setContent(saved);
    QCOMPARE(other.dialog.content(), saved);
    QCOMPARE(other.record("a")->localValue(), QVariant(QString()));
}

void TestSettingsDialog::remoteContentEnablesReset()
{
    Dialog d;
    QVERIFY(!d.button("resetButton")->isEnabled());
    d.dialog.setRemoteContent(QStringLiteral("b=9\nz=1"));
    QCOMPARE(d.record("b")->remoteValue(), QVariant(9));
    QCOMPARE(d.record("b")->localValue(), QVariant(QStringLiteral("x")));
    QVERIFY(d.button("resetButton")->isEnabled());
    // Nothing is connected: without a sensor no setting takes part.
    QVERIFY(!d.dialog.isModified());
    d.dialog.resetAll();
    QCOMPARE(d.record("b")->localValue(), QVariant(QStringLiteral("9")));
    QVERIFY(d.button("defaultButton")->isEnabled());
    d.dialog.setLocalValuesToDefault();
    QVERIFY(!d.button("defaultButton")->isEnabled());
}

void TestSettingsDialog::setModelKeepsValues()
{
    Dialog d;
    d.record("a")->setLocalValue(QStringLiteral("kept"));
    d.dialog.setModel(QJsonDocument::fromJson(R"([
        {"name":"a","widget_type":"textbox","values":{},"default_value":"5"},
        {"name":"d","widget_type":"textbox","values":{},"default_value":"new"}])")
                          .array());
    QCOMPARE(d.dialog.content(), QStringLiteral("a=kept\nd=new"));
}

void TestSettingsDialog::dependencyBlocks_data()
{
    QTest::addColumn<bool>("withSensor");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("reported");

    QTest::newRow("information condition holds")
        << true
        << QByteArray(
               R"j({"source":"information","parameter":"k","condition":"(function(v){return v === '1';})"})j")
        << true << false;
    QTest::newRow("information condition fails")
        << true
        << QByteArray(
               R"j({"source":"information","parameter":"m","condition":"(function(v){return v === '1';})"})j")
        << false << false;
    QTest::newRow("missing entry takes the default")
        << true << QByteArray(R"({"source":"information","parameter":"none","default":true})")
        << true << false;
    QTest::newRow("parameter defined")
        << true << QByteArray(R"({"source":"parameters","parameter":"p"})") << true << false;
    QTest::newRow("parameter not defined")
        << true << QByteArray(R"({"source":"parameters","parameter":"q"})") << false << false;
    QTest::newRow("boolean condition")
        << true << QByteArray(R"({"source":"parameters","parameter":"p","condition":false})")
        << false << false;
    QTest::newRow("condition that is not a function")
        << true << QByteArray(R"({"source":"parameters","parameter":"p","condition":"42"})")
        << false << false;
    QTest::newRow("no sensor") << false << QByteArray(R"({"source":"parameters","parameter":"p"})")
                               << false << false;
    QTest::newRow("no sensor, default true")
        << false << QByteArray(R"({"source":"parameters","parameter":"p","default":true})") << true
        << false;
    QTest::newRow("no parameter key")
        << true << QByteArray(R"({"source":"parameters"})") << true << true;
}

void TestSettingsDialog::dependencyBlocks()
{
    QFETCH(bool, withSensor);
    QFETCH(QByteArray, block);
    QFETCH(bool, holds);
    QFETCH(bool, reported);
    Dialog d;
    KivDevice device;
    device.loadInformation("k,1=1:m,1=2");
    device.loadParameters("#CL00:p,1031U");
    if (withSensor) {
        d.dialog.setSensor(&device);
    }
    QCOMPARE(d.dialog.checkDependency(QJsonDocument::fromJson(block).object()), holds);
    QCOMPARE(d.dialogs.requests().size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(d.dialogs.requests().first().text,
                 QStringLiteral("Source or Parameter field is not present in a dependency block"));
    }
}

void TestSettingsDialog::previewMode()
{
    Dialog d;
    QSignalSpy changed(&d.dialog, &SettingsDialog::previewModeChanged);
    QVERIFY(!d.dialog.isParameterSupported("anything"));
    d.dialog.setPreviewMode(true);
    d.dialog.setPreviewMode(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!d.dialog.isParameterSupported("anything"));
    KivDevice device;
    d.dialog.setSensor(&device);
    QVERIFY(d.dialog.isParameterSupported("anything"));
    QVERIFY(d.button("readButton")->isHidden());
    d.dialog.setPreviewMode(false);
    QVERIFY(!d.dialog.isParameterSupported("anything"));
    QVERIFY(!d.dialog.readParameterValue("not on the page").isValid());
}

void TestSettingsDialog::writeWithoutSensor_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("writeAll");
    QTest::addColumn<bool>("result");

    QTest::newRow("nothing to write") << false << true << true;
    QTest::newRow("unchanged settings, changed only") << true << false << true;
    // A write that could not happen used to be reported as a success.
    QTest::newRow("settings to write") << true << true << false;
}

void TestSettingsDialog::writeWithoutSensor()
{
    QFETCH(bool, supported);
    QFETCH(bool, writeAll);
    QFETCH(bool, result);
    Dialog d;
    KivDevice device;
    if (supported) {
        device.loadParameters("#CL00:a,5014U:b,5014U:c,0001U");
    }
    d.dialog.setSensor(&device);
    d.dialog.setModel(QJsonArray());
    d.dialog.setModel(QJsonDocument::fromJson(kPage).array());
    QCOMPARE(d.dialog.writeSettings(writeAll), result);
    QVERIFY(!d.dialog.progressOverlay().isVisible());

    QSignalSpy errors(&d.dialog, &SkarnelPlugin::error);
    d.dialog.writeButtonClicked();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("User setting could not be written."));
    QCOMPARE(d.dialogs.requests().last().text,
             QStringLiteral("Some user setting could not be written."));
}

void TestSettingsDialog::parametersView()
{
    auto model = QSharedPointer<ParametersModel>::create();
    model->setModel(QJsonDocument::fromJson(R"([
        {"name":"speed","widget_type":"spinbox","title":"Speed","default_value":3,
         "values":[{"min":0},{"max":10}]},
        {"title":"Limits","items":[{"name":"low","widget_type":"spinbox","title":"Low",
         "default_value":1,"values":[{"min":0},{"max":10}]}]}])")
                        .array());
    ParametersView view;
    QSignalSpy added(view.container(), &SettingsContainerWidget::settingFieldAdded);
    view.setModel(model);
    view.setModel(model);
    QCOMPARE(added.count(), 2);
    QCOMPARE(view.parameterCount(), 2);
    QCOMPARE(view.parameterTitle(0), QStringLiteral(" Speed"));
    QCOMPARE(view.parameterTitle(1), QStringLiteral("Limits Low"));
    QCOMPARE(view.parameterText(0), QStringLiteral("3"));
    QVERIFY(view.isParameterActive(1));
    // Out of range: empty answers.
    QCOMPARE(view.parameterTitle(2), QString());
    QCOMPARE(view.parameterText(-1), QString());
    QVERIFY(!view.isParameterActive(7));

    model->setValue(QStringLiteral("speed"), 7);
    QCOMPARE(view.parameterText(0), QStringLiteral("7"));
    view.container()->records().at(1)->setLocalValue(4);
    QCOMPARE(model->value(QStringLiteral("low")).toInt(), 4);
    // The view's rows show no editing marks.
    SettingField* field = view.container()->records().at(0)->parameter();
    QVERIFY(field->findChild<QToolButton*>(QStringLiteral("reset_button"))->isHidden());
    QCOMPARE(field->dirtyColor(), QColor(Qt::transparent));
}

void TestSettingsDialog::minMaxPairRoundTrips_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantList>("local");
    QTest::addColumn<QVariantList>("remote");

    // A text that is no pair changes nothing: reading it as 0 would move the range silently.
    const QVariantList unchanged{1, 5};
    QTest::newRow("pair") << "r=3,7" << QVariantList{3, 7} << QVariantList{3, 7};
    QTest::newRow("blanks around") << " r = 3 , 7 " << QVariantList{3, 7} << QVariantList{3, 7};
    QTest::newRow("clamped by the boxes")
        << "r=95,-4" << QVariantList{90, 0} << QVariantList{95, -4};
    QTest::newRow("one number") << "r=3" << unchanged << unchanged;
    QTest::newRow("three numbers") << "r=1,2,3" << unchanged << unchanged;
    QTest::newRow("not a number") << "r=x,4" << unchanged << unchanged;
    QTest::newRow("empty element") << "r=4," << unchanged << unchanged;
    QTest::newRow("empty") << "r=" << unchanged << unchanged;
}

void TestSettingsDialog::minMaxPairRoundTrips()
{
    // A pair was written as "r=" (a list has no text of its own), so a saved project reopened
    // with the default range.
    QFETCH(QString, line);
    QFETCH(QVariantList, local);
    QFETCH(QVariantList, remote);
    ScriptedUserDialogs dialogs;
    SettingsDialog dialog;
    dialog.setDialogs(&dialogs);
    dialog.setModel(QJsonDocument::fromJson(kPairPage).array());
    ParameterRecord* range =
        dialog.page()->find([](ParameterRecord* r) { return r->name() == "r"; });
    range->setLocalValue(QVariantList{20, 40});
    const QString saved = dialog.content();
    QCOMPARE(saved, QStringLiteral("a=x\nr=20,40\nb=y"));

    SettingsDialog reopened;
    reopened.setDialogs(&dialogs);
    reopened.setModel(QJsonDocument::fromJson(kPairPage).array());
    reopened.setContent(saved);
    QCOMPARE(reopened.parameterValue("r").toList(), (QVariantList{20, 40}));
    QCOMPARE(reopened.content(), saved);

    reopened.setLocalValuesToDefault();
    reopened.setContent(line);
    QCOMPARE(reopened.parameterValue("r").toList(), local);
    reopened.setRemoteContent(line);
    ParameterRecord* record =
        reopened.page()->find([](ParameterRecord* r) { return r->name() == "r"; });
    QCOMPARE(record->remoteValue().toList(), remote);
}

void TestSettingsDialog::dialogsReachThePage()
{
    // The page's rules still opened real message boxes unless the caller also set the page's.
    ScriptedUserDialogs dialogs;
    SettingsDialog dialog;
    dialog.setDialogs(&dialogs);
    QCOMPARE(dialog.page()->dialogs(), &dialogs);
    dialog.page()->setLanguage(QStringLiteral("en"));
    dialog.setModel(QJsonDocument::fromJson(R"([
        {"name":"a","widget_type":"checkbox","values":{},"default_value":0},
        {"name":"b","widget_type":"checkbox","values":{},"default_value":0,
         "onValueChanged":[{"dependsOn":"a","showMessage":"function(b,a){return a ? 'a is on' : '';}"}]}])")
                        .array());
    dialog.page()->find([](ParameterRecord* r) { return r->name() == "a"; })->setLocalValue(2);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().text, QStringLiteral("a is on"));
}

void TestSettingsDialog::everyRowFitsTheNarrowPanel_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Japanese") << "ja";
}

void TestSettingsDialog::everyRowFitsTheNarrowPanel()
{
    // At the panel's 385 pixels the page needed 450: the Reset and Default buttons of every
    // row sat behind a horizontal scroll bar.
    QFETCH(QString, language);
    // The page's own texts come from the profile; the dialog's from the program's catalogue.
    std::unique_ptr<JapaneseCatalogue> catalogue;
    if (language == QLatin1String("ja")) {
        catalogue = std::make_unique<JapaneseCatalogue>();
        QVERIFY(catalogue->isInstalled());
    }
    ScriptedUserDialogs dialogs;
    SettingsDialog dialog;
    dialog.setDialogs(&dialogs);
    KivDevice device;
    device.loadInformation("supports_master_slave,1=1:supports_warning_io,1=1:motor_speed,1=2400");
    device.loadParameters("#CL00:area_offset,304U:detection_range,10AU");
    dialog.setPreviewMode(true);
    dialog.setSensor(&device);
    dialog.page()->setLanguage(language);
    dialog.setModel(profilePage(QStringLiteral("zx-emu-40.settings.json")));
    QVERIFY(dialogs.requests().isEmpty());
    // A master shows its slave list too.
    dialog.page()
        ->find([](ParameterRecord* r) { return r->name() == "sensor_role"; })
        ->setLocalValue(2);
    dialog.resize(385, 865);

    auto* area = dialog.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    auto* tabs = dialog.findChild<QTabWidget*>();
    QVERIFY(area && tabs);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        const QString path = saveScreenshot(
            &dialog, QStringLiteral("settingsdialog-385-%1-tab%2").arg(language).arg(tab + 1));
        QVERIFY(!path.isEmpty());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        int rows = 0;
        dialog.page()->forEach([&](ParameterRecord* record) {
            SettingField* field = record->parameter();
            if (!field || !field->isVisible()) {
                return;
            }
            ++rows;
            // A range and an address group left their titles two letters and "…" long.
            const auto* title = field->findChild<ElidedLabel*>(QStringLiteral("title_label"));
            QVERIFY2(title->shownText() == title->text(),
                     qPrintable(QStringLiteral("%1 in %2").arg(title->shownText(), path)));
            for (const char* name : {"reset_button", "default_button"}) {
                auto* button = field->findChild<QToolButton*>(QLatin1String(name));
                const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
                QVERIFY2(area->viewport()->rect().contains(shown.topRight()),
                         qPrintable(QStringLiteral("%1 of %2 in %3")
                                        .arg(name, QString::fromLatin1(record->name()), path)));
            }
        });
        QVERIFY(rows > 0);
    }
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
