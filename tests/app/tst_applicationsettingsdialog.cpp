#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "app/applicationsettingsdialog.h"
#include "loggedmessages.h"
#include "panels/ledbuttonwidget.h"
#include "platform/userconfiglocation.h"
#include "support/screenshot.h"
#include "usersettingsfile.h"

namespace {

/// Marks every text of the dialog's context, standing in for a catalogue.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "ApplicationSettingsDialog") != 0) {
            return QString();
        }
        return QStringLiteral("[ja]") + QString::fromUtf8(sourceText);
    }
};

template <typename T>
T* child(const QObject& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found) {
        qFatal("The dialog has no %s", name);
    }
    return found;
}

/// The output LEDs as the row shows them, left to right.
QVector<LEDButtonWidget*> outputButtons(const ApplicationSettingsDialog& dialog)
{
    QVector<LEDButtonWidget*> buttons;
    const QLayout* row = child<QLayout>(dialog, "outputsLayout");
    for (int i = 0; i < row->count(); ++i) {
        if (auto* button = qobject_cast<LEDButtonWidget*>(row->itemAt(i)->widget())) {
            buttons.append(button);
        }
    }
    return buttons;
}

/// Whether the user sees `name` on a shown dialog once its page is the current one.
bool shownOnItsPage(const ApplicationSettingsDialog& dialog, const QString& name)
{
    auto* widget = child<QWidget>(dialog, name.toLatin1().constData());
    auto* stack = child<QStackedWidget>(dialog, "stackedWidget");
    for (int page = 0; page < stack->count(); ++page) {
        if (stack->widget(page)->isAncestorOf(widget)) {
            stack->setCurrentIndex(page);
        }
    }
    return widget->isVisible();
}

QStringList ledTexts(const ApplicationSettingsDialog& dialog)
{
    QStringList texts;
    for (const LEDButtonWidget* button : outputButtons(dialog)) {
        texts.append(button->ledText());
    }
    return texts;
}

QVariant stored(const QString& path, const QString& key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}

/// Flips a check box or radio button, or steps a spin box: a user's change of that option.
void changeOption(QWidget* option)
{
    if (auto* spinBox = qobject_cast<QSpinBox*>(option)) {
        spinBox->setValue(spinBox->value() + 1);
    } else if (auto* button = qobject_cast<QAbstractButton*>(option)) {
        button->setChecked(!button->isChecked());
    }
}

QJsonObject outputSettings(const QString& source)
{
    return QJsonObject{{"output_text", source}};
}

}  // namespace

class TestApplicationSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsOfAnEmptyFile();
    void loadsEveryKey();
    void crcCheckForcedOn();
    void damagedValuesKeepTheirDefaults();
    void settingFilePath();
    void syncTimeIsReadFromTheFile();
    void savesOnlyOnItsEvents_data();
    void savesOnlyOnItsEvents();
    void optionSignals_data();
    void optionSignals();
    void setters();
    void hiddenOptions_data();
    void hiddenOptions();
    void constantRowsHiddenWhenShown();
    void threeOutputs();
    void beepOnOutputSelectsEveryOutput();
    void storedMaskAppliedToTheRow_data();
    void storedMaskAppliedToTheRow();
    void outputTexts_data();
    void outputTexts();
    void sameCountTwiceChangesNothing();
    void outputColors();
    void outputCountClamped_data();
    void outputCountClamped();
    void perRegionText();
    void languageChange();
    void pictures();

private:
    QString userFile() const { return userSettingsFilePath(); }
    void writeUserFile(const QVariantMap& values) const;
    std::unique_ptr<ApplicationSettingsDialog> newDialog() const;

    QTemporaryDir m_home;
};

void TestApplicationSettingsDialog::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTestSettingsLocation();
}

void TestApplicationSettingsDialog::init()
{
    clearUserSettings();
}

void TestApplicationSettingsDialog::cleanup()
{
    clearUserSettings();
}

void TestApplicationSettingsDialog::writeUserFile(const QVariantMap& values) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        setUserSetting(it.key(), it.value());
    }
}

std::unique_ptr<ApplicationSettingsDialog> TestApplicationSettingsDialog::newDialog() const
{
    return std::make_unique<ApplicationSettingsDialog>();
}

void TestApplicationSettingsDialog::defaultsOfAnEmptyFile()
{
    const auto dialog = newDialog();
    QCOMPARE(dialog->settingFilePath(), userFile());
    QVERIFY(!QFile::exists(userFile()));

    QVERIFY(dialog->isSettingsPerArea());
    QVERIFY(dialog->isDistancePlotPolygon());
    QVERIFY(!dialog->isErrorStepAsZero());
    QVERIFY(child<QRadioButton>(*dialog, "maxRange")->isChecked());
    QVERIFY(dialog->isPrioritizeRecording());
    QVERIFY(!dialog->isDistanceOnlySupport());
    QVERIFY(!dialog->isSyncSensorTimeOnConnect());
    QVERIFY(!child<QCheckBox>(*dialog, "syncTime")->isChecked());
    QVERIFY(!dialog->invertedInput());
    QVERIFY(!dialog->isBeepOutputActive());
    QCOMPARE(dialog->beepDetection(), 0);
    QVERIFY(!dialog->isOrientationControl());
    QVERIFY(dialog->isCheckCRC());
    QCOMPARE(child<QSpinBox>(*dialog, "connectionRetries")->value(), 20);
    QCOMPARE(dialog->outputCount(), 0);
    QCOMPARE(child<QLabel>(*dialog, "settingPath")->text(), QDir::toNativeSeparators(userFile()));
    QCOMPARE(child<QStackedWidget>(*dialog, "stackedWidget")->currentIndex(), 0);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Application Settings"));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
}

void TestApplicationSettingsDialog::loadsEveryKey()
{
    // Every stored value the opposite of its default, so that a key read under a wrong name
    // shows.
    writeUserFile({{"settings/SettingsPerArea", false},
                   {"settings/SettingPerRegion", true},
                   {"settings/DistancePlotPolygon", false},
                   {"settings/DistancePlotPoint", true},
                   {"settings/SyncSensorTimeOnConnect", true},
                   {"settings/DistanceOnlySupport", true},
                   {"settings/prioritizeRecording", false},
                   {"settings/maxRange", false},
                   {"settings/zeroRange", true},
                   {"ConnectionRetries", 7},
                   {"settings/invertedInput", true},
                   {"settings/beepOutputActive", true},
                   {"settings/beepDetection", 5},
                   {"settings/orientationControl", true}});
    const auto dialog = newDialog();
    QVERIFY(!dialog->isSettingsPerArea());
    QVERIFY(!dialog->isDistancePlotPolygon());
    QVERIFY(dialog->isErrorStepAsZero());
    QVERIFY(dialog->isSyncSensorTimeOnConnect());
    QVERIFY(child<QCheckBox>(*dialog, "syncTime")->isChecked());
    QVERIFY(dialog->isDistanceOnlySupport());
    QVERIFY(!dialog->isPrioritizeRecording());
    QCOMPARE(child<QSpinBox>(*dialog, "connectionRetries")->value(), 7);
    QVERIFY(dialog->invertedInput());
    QVERIFY(dialog->isBeepOutputActive());
    QCOMPARE(dialog->beepDetection(), 5);
    QVERIFY(dialog->isOrientationControl());
}

void TestApplicationSettingsDialog::crcCheckForcedOn()
{
    writeUserFile({{"settings/crcCheck", false}});
    {
        const auto dialog = newDialog();
        QVERIFY(dialog->isCheckCRC());
        dialog->saveSettings();
        QCOMPARE(stored(userFile(), "settings/crcCheck").toBool(), true);
    }
}

void TestApplicationSettingsDialog::damagedValuesKeepTheirDefaults()
{
    // A hand-edited or damaged file must not turn an option on because its text is not empty.
    writeUserFile({{"settings/prioritizeRecording", "yes please"},
                   {"settings/DistanceOnlySupport", "garbage"},
                   {"ConnectionRetries", "many"}});
    LoggedMessages log;
    const auto dialog = newDialog();
    QVERIFY(dialog->isPrioritizeRecording());
    QVERIFY(!dialog->isDistanceOnlySupport());
    QCOMPARE(child<QSpinBox>(*dialog, "connectionRetries")->value(), 20);
    QCOMPARE(log.count(QtWarningMsg, "Ignoring the value"), 3);
}

void TestApplicationSettingsDialog::settingFilePath()
{
    const auto dialog = newDialog();
    QSignalSpy changed(dialog.get(), &ApplicationSettingsDialog::settingFilePathChanged);
    QSignalSpy invertedChanged(dialog.get(), &ApplicationSettingsDialog::invertedInputChanged);

    const QString other = m_home.filePath("other.ini");
    {
        QSettings settings(other, QSettings::IniFormat);
        settings.setValue("settings/invertedInput", true);
        settings.setValue("ConnectionRetries", 3);
    }
    dialog->setSettingFilePath(other);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), other);
    QCOMPARE(dialog->property("settingFilePath").toString(), other);
    QCOMPARE(child<QLabel>(*dialog, "settingPath")->text(), QDir::toNativeSeparators(other));
    QVERIFY(dialog->invertedInput());
    QCOMPARE(child<QSpinBox>(*dialog, "connectionRetries")->value(), 3);
    // Loading another file is no change of the user's: nothing of it was written back yet.
    QVERIFY(!QFile::exists(userFile()));
    QCOMPARE(stored(other, "settings/SettingsPerArea"), QVariant());
    QCOMPARE(invertedChanged.count(), 1);

    dialog->setSettingFilePath(other);
    QCOMPARE(changed.count(), 1);
}

void TestApplicationSettingsDialog::syncTimeIsReadFromTheFile()
{
    const auto dialog = newDialog();
    writeUserFile({{"settings/SyncSensorTimeOnConnect", true}});
    QVERIFY(dialog->isSyncSensorTimeOnConnect());
    QVERIFY(!child<QCheckBox>(*dialog, "syncTime")->isChecked());
}

void TestApplicationSettingsDialog::savesOnlyOnItsEvents_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("savedAtOnce");

    QTest::newRow("synchronise time") << "syncTime"
                                      << "settings/SyncSensorTimeOnConnect" << true;
    QTest::newRow("connection retries") << "connectionRetries"
                                        << "ConnectionRetries" << true;
    QTest::newRow("distance only") << "distanceOnlyCheck"
                                   << "settings/DistanceOnlySupport" << true;
    QTest::newRow("prioritize recording") << "prioritizeRecording"
                                          << "settings/prioritizeRecording" << true;
    QTest::newRow("per region") << "settingPerRegion"
                                << "settings/SettingPerRegion" << false;
    QTest::newRow("points only") << "distancePlotPoint"
                                 << "settings/DistancePlotPoint" << false;
    QTest::newRow("zero range") << "zeroRange"
                                << "settings/zeroRange" << false;
    QTest::newRow("inverted inputs") << "invertedInput"
                                     << "settings/invertedInput" << false;
    QTest::newRow("beep") << "beepCheck"
                          << "settings/beepOutputActive" << false;
    QTest::newRow("orientation control") << "orientationControl"
                                         << "settings/orientationControl" << false;
}

void TestApplicationSettingsDialog::savesOnlyOnItsEvents()
{
    QFETCH(QString, option);
    QFETCH(QString, key);
    QFETCH(bool, savedAtOnce);

    auto dialog = newDialog();
    auto* widget = child<QWidget>(*dialog, option.toLatin1().constData());
    changeOption(widget);
    const QVariant value = widget->property(qobject_cast<QSpinBox*>(widget) ? "value" : "checked");
    QCOMPARE(QFile::exists(userFile()), savedAtOnce);
    if (savedAtOnce) {
        QCOMPARE(stored(userFile(), key).toString(), value.toString());
        // Every option goes with it, not just the one that changed.
        QCOMPARE(QSettings(userFile(), QSettings::IniFormat).allKeys().size(), 15);
    }

    dialog.reset();
    QCOMPARE(stored(userFile(), key).toString(), value.toString());
    QCOMPARE(QSettings(userFile(), QSettings::IniFormat).allKeys().size(), 15);
}

void TestApplicationSettingsDialog::optionSignals_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("value");

    QTest::newRow("per region") << "settingPerRegion" << QByteArray("settingsPerAreaOrRegion(bool)")
                                << false;
    QTest::newRow("points only") << "distancePlotPoint"
                                 << QByteArray("distancePlotPolygonOrPoint(bool)") << false;
    QTest::newRow("zero range") << "zeroRange" << QByteArray("errorStepAsZero(bool)") << true;
    QTest::newRow("distance only")
        << "distanceOnlyCheck" << QByteArray("distanceOnlySupport(bool)") << true;
    QTest::newRow("prioritize recording")
        << "prioritizeRecording" << QByteArray("prioritizeRecording(bool)") << false;
    QTest::newRow("CRC") << "crcCheck" << QByteArray("checkCRC(bool)") << false;
    QTest::newRow("inverted inputs")
        << "invertedInput" << QByteArray("invertedInputChanged(bool)") << true;
    QTest::newRow("beep") << "beepCheck" << QByteArray("beepOutputActive(bool)") << true;
    QTest::newRow("orientation control")
        << "orientationControl" << QByteArray("orientationControlChanged(bool)") << true;
}

void TestApplicationSettingsDialog::optionSignals()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, signal);
    QFETCH(bool, value);

    const auto dialog = newDialog();
    QSignalSpy spy(dialog.get(), QByteArray("2" + signal).constData());
    QVERIFY(spy.isValid());
    // Options that save announce the change once the file holds it, so that a receiver that
    // reads the file sees the new value.
    QVariant storedWhenAnnounced;
    connect(dialog.get(), &ApplicationSettingsDialog::distanceOnlySupport, this,
            [&] { storedWhenAnnounced = stored(userFile(), "settings/DistanceOnlySupport"); });
    changeOption(child<QWidget>(*dialog, option.toLatin1().constData()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), value);
    if (option == "distanceOnlyCheck") {
        QCOMPARE(storedWhenAnnounced.toBool(), true);
    }
}

void TestApplicationSettingsDialog::setters()
{
    const auto dialog = newDialog();
    QSignalSpy perArea(dialog.get(), &ApplicationSettingsDialog::settingsPerAreaOrRegion);
    dialog->setSettingsPerArea(false);
    QVERIFY(!dialog->isSettingsPerArea());
    QVERIFY(child<QRadioButton>(*dialog, "settingPerRegion")->isChecked());
    dialog->setSettingsPerArea(true);
    QVERIFY(dialog->isSettingsPerArea());
    QCOMPARE(perArea.count(), 2);

    auto* distanceOnly = child<QCheckBox>(*dialog, "distanceOnlyCheck");
    distanceOnly->setChecked(true);
    dialog->setDistanceOnlyAvailable(false);
    QVERIFY(!dialog->isDistanceOnlySupport());
    QVERIFY(!distanceOnly->isEnabled());
    dialog->setDistanceOnlyAvailable(true);
    QVERIFY(distanceOnly->isEnabled());
    QVERIFY(!dialog->isDistanceOnlySupport());

    QSignalSpy inverted(dialog.get(), &ApplicationSettingsDialog::invertedInputChanged);
    QVERIFY(dialog->setProperty("invertedInput", true));
    dialog->setInvertedInput(true);
    QVERIFY(dialog->invertedInput());
    QCOMPARE(inverted.count(), 1);

    QSignalSpy orientation(dialog.get(), &ApplicationSettingsDialog::orientationControlChanged);
    dialog->setOrientationControl(true);
    dialog->setOrientationControl(true);
    QVERIFY(dialog->isOrientationControl());
    QCOMPARE(orientation.count(), 1);
}

void TestApplicationSettingsDialog::hiddenOptions_data()
{
    QTest::addColumn<bool>("perRegion");
    QTest::addColumn<bool>("invertedInput");
    QTest::addColumn<bool>("syncTime");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");

    const QStringList groups = {"on_connection", "groupBox_5", "groupBox",  "groupBox_2",
                                "groupBox_3",    "groupBox_4", "groupBox_6"};
    QTest::newRow("everything available")
        << true << true << true << true << QStringList()
        << groups +
               QStringList{"settingPerRegion", "invertedInput", "syncTime", "beepOutputWidget"};
    QTest::newRow("no inputs") << true << false << true << true << QStringList{"invertedInput"}
                               << QStringList{"groupBox_4", "beepOutputWidget"};
    QTest::newRow("no beep and no inputs hide the group")
        << true << false << true << false
        << QStringList{"groupBox_4", "invertedInput", "beepOutputWidget"}
        << QStringList{"groupBox_3", "groupBox_6"};
    QTest::newRow("no time synchronisation hides its group")
        << true << true << false << true << QStringList{"on_connection", "syncTime"}
        << QStringList{"groupBox_5"};
    QTest::newRow("no per-region settings")
        << false << true << true << true << QStringList{"settingPerRegion"}
        << QStringList{"groupBox", "settingPerArea"};
}

void TestApplicationSettingsDialog::hiddenOptions()
{
    QFETCH(bool, perRegion);
    QFETCH(bool, invertedInput);
    QFETCH(bool, syncTime);
    QFETCH(bool, beep);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);

    const auto dialog = newDialog();
    dialog->setSettingsPerArea(false);
    dialog->setInvertedInput(true);
    child<QCheckBox>(*dialog, "beepCheck")->setChecked(true);
    QSignalSpy beepActive(dialog.get(), &ApplicationSettingsDialog::beepOutputActive);

    dialog->setSettingPerRegionAvailable(perRegion);
    dialog->setInvertedInputAvailable(invertedInput);
    dialog->setSyncTimeAvailable(syncTime);
    dialog->setBeepOutputAvailable(beep);
    dialog->show();

    for (const QString& name : hidden) {
        QVERIFY2(!shownOnItsPage(*dialog, name), qPrintable(name));
    }
    for (const QString& name : shown) {
        QVERIFY2(shownOnItsPage(*dialog, name), qPrintable(name));
    }
    // What is hidden is also switched off; what is available keeps the user's choice.
    QCOMPARE(dialog->isSettingsPerArea(), !perRegion);
    QCOMPARE(dialog->invertedInput(), invertedInput);
    QCOMPARE(dialog->isBeepOutputActive(), beep);
    QCOMPARE(beepActive.count(), beep ? 0 : 1);

    // Made available again, every option shows, whatever was hidden before.
    dialog->setSettingPerRegionAvailable(true);
    dialog->setInvertedInputAvailable(true);
    dialog->setSyncTimeAvailable(true);
    dialog->setBeepOutputAvailable(true);
    for (const char* name : {"groupBox", "groupBox_4", "on_connection", "settingPerRegion",
                             "invertedInput", "syncTime", "beepOutputWidget"}) {
        QVERIFY2(shownOnItsPage(*dialog, name), name);
    }
}

void TestApplicationSettingsDialog::constantRowsHiddenWhenShown()
{
    const auto dialog = newDialog();
    dialog->show();
    QVERIFY(!shownOnItsPage(*dialog, "connectionRetriesEntry"));
    QVERIFY(!shownOnItsPage(*dialog, "crcCheckEntry"));
    QVERIFY(!shownOnItsPage(*dialog, "outputBox"));
    QVERIFY(shownOnItsPage(*dialog, "syncTime"));
    QVERIFY(shownOnItsPage(*dialog, "beepCheck"));

    auto* pages = child<QListWidget>(*dialog, "pagesList");
    QCOMPARE(pages->count(), 3);
    pages->setCurrentRow(2);
    QCOMPARE(child<QStackedWidget>(*dialog, "stackedWidget")->currentIndex(), 2);
}

void TestApplicationSettingsDialog::threeOutputs()
{
    const auto dialog = newDialog();
    QSignalSpy countChanged(dialog.get(), &ApplicationSettingsDialog::outputCountChanged);
    dialog->setOutputCount(3);
    QCOMPARE(dialog->outputCount(), 3);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(countChanged.at(0).at(0).toInt(), 3);
    auto* box = child<QSpinBox>(*dialog, "outputBox");
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), 7);

    const QVector<LEDButtonWidget*> buttons = outputButtons(*dialog);
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(ledTexts(*dialog), QStringList({"3", "2", "1"}));
    for (const LEDButtonWidget* button : buttons) {
        QVERIFY(button->numberVisible());
        QVERIFY(button->autoRaise());
        QCOMPARE(button->size(), QSize(38, 38));
        // Beep is off: the row only shows which outputs would beep.
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isChecked());
    }

    child<QCheckBox>(*dialog, "beepCheck")->setChecked(true);
    for (LEDButtonWidget* button : buttons) {
        button->setChecked(false);
    }
    QCOMPARE(dialog->beepDetection(), 0);
    QSignalSpy detection(dialog.get(), &ApplicationSettingsDialog::beepDetectionChanged);
    buttons.at(0)->click();
    QCOMPARE(dialog->beepDetection(), 4);
    QCOMPARE(detection.count(), 1);
    QCOMPARE(detection.at(0).at(0).toInt(), 4);
    buttons.at(2)->click();
    QCOMPARE(dialog->beepDetection(), 5);
}

void TestApplicationSettingsDialog::beepOnOutputSelectsEveryOutput()
{
    const auto dialog = newDialog();
    dialog->setOutputCount(4);
    QSignalSpy active(dialog.get(), &ApplicationSettingsDialog::beepOutputActive);
    QSignalSpy detection(dialog.get(), &ApplicationSettingsDialog::beepDetectionChanged);
    auto* beep = child<QCheckBox>(*dialog, "beepCheck");

    beep->setChecked(true);
    QCOMPARE(dialog->beepDetection(), 15);
    QCOMPARE(detection.count(), 1);
    QCOMPARE(detection.at(0).at(0).toInt(), 15);
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), true);
    for (const LEDButtonWidget* button : outputButtons(*dialog)) {
        QVERIFY(button->isEnabled());
        QVERIFY(button->isChecked());
    }

    beep->setChecked(false);
    QCOMPARE(dialog->beepDetection(), 0);
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(1).at(0).toBool(), false);
    QCOMPARE(detection.last().at(0).toInt(), 0);
    for (const LEDButtonWidget* button : outputButtons(*dialog)) {
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isChecked());
    }
}

void TestApplicationSettingsDialog::storedMaskAppliedToTheRow_data()
{
    QTest::addColumn<int>("storedMask");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("checked");

    QTest::newRow("outputs 3 and 1") << 5 << 3 << 5 << "101";
    QTest::newRow("one of two") << 2 << 2 << 2 << "10";
    // Was: lowering the maximum turned a mask of absent outputs into every output.
    QTest::newRow("only absent outputs") << 8 << 3 << 0 << "000";
    QTest::newRow("absent and present outputs") << 12 << 3 << 4 << "100";
}

void TestApplicationSettingsDialog::storedMaskAppliedToTheRow()
{
    QFETCH(int, storedMask);
    QFETCH(int, count);
    QFETCH(int, mask);
    QFETCH(QString, checked);

    writeUserFile({{"settings/beepOutputActive", true}, {"settings/beepDetection", storedMask}});
    const auto dialog = newDialog();
    QSignalSpy detection(dialog.get(), &ApplicationSettingsDialog::beepDetectionChanged);
    dialog->setOutputCount(count);
    QCOMPARE(dialog->beepDetection(), mask);
    QCOMPARE(detection.last().at(0).toInt(), mask);
    QString shown;
    for (const LEDButtonWidget* button : outputButtons(*dialog)) {
        QVERIFY(button->isEnabled());
        shown.append(button->isChecked() ? '1' : '0');
    }
    QCOMPARE(shown, checked);
}

void TestApplicationSettingsDialog::outputTexts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("no function") << QString() << QStringList{"3", "2", "1"};
    QTest::newRow("function") << "(function(n) { return 'O' + n; })"
                              << QStringList{"O3", "O2", "O1"};
    QTest::newRow("number result")
        << "(function(n) { return n * 10; })" << QStringList{"30", "20", "10"};
    // A bare declaration is a statement, not a value: there is nothing to call.
    QTest::newRow("declaration keeps the numbers")
        << "function(n) { return 'O' + n; }" << QStringList{"3", "2", "1"};
    QTest::newRow("throwing function keeps the numbers")
        << "(function(n) { throw new Error('no'); })" << QStringList{"3", "2", "1"};
    QTest::newRow("not a function keeps the numbers") << "42" << QStringList{"3", "2", "1"};
}

void TestApplicationSettingsDialog::outputTexts()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);

    const auto dialog = newDialog();
    LoggedMessages log;
    dialog->setOutputSettingsModel(outputSettings(source));
    dialog->setOutputCount(3);
    QCOMPARE(ledTexts(*dialog), texts);
}

void TestApplicationSettingsDialog::sameCountTwiceChangesNothing()
{
    const auto dialog = newDialog();
    dialog->setOutputCount(3);
    const QVector<LEDButtonWidget*> before = outputButtons(*dialog);
    QSignalSpy countChanged(dialog.get(), &ApplicationSettingsDialog::outputCountChanged);
    QSignalSpy detection(dialog.get(), &ApplicationSettingsDialog::beepDetectionChanged);

    dialog->setOutputSettingsModel(outputSettings("(function(n) { return 'X' + n; })"));
    dialog->setOutputCount(3);
    QCOMPARE(outputButtons(*dialog), before);
    QCOMPARE(ledTexts(*dialog), QStringList({"3", "2", "1"}));
    QCOMPARE(countChanged.count(), 0);
    QCOMPARE(detection.count(), 0);

    // An empty text keeps the function; the next rebuild shows it.
    dialog->setOutputSettingsModel(outputSettings(QString()));
    dialog->setOutputSettingsModel(QJsonObject());
    dialog->setOutputCount(2);
    QCOMPARE(ledTexts(*dialog), QStringList({"X2", "X1"}));
}

void TestApplicationSettingsDialog::outputColors()
{
    const auto dialog = newDialog();
    dialog->setOutputCount(4);
    auto colors = [&dialog] {
        QVector<LEDIconManager::LedColor> shown;
        for (const LEDButtonWidget* button : outputButtons(*dialog)) {
            shown.append(button->color());
        }
        return shown;
    };
    QCOMPARE(colors(),
             QVector<LEDIconManager::LedColor>({LEDIconManager::Red, LEDIconManager::Red,
                                                LEDIconManager::Orange, LEDIconManager::Yellow}));

    dialog->setOutputColorModel(QJsonArray{QJsonObject{{"b", 255}}, QJsonObject{{"r", 255}}});
    QCOMPARE(colors(),
             QVector<LEDIconManager::LedColor>({LEDIconManager::Red, LEDIconManager::Red,
                                                LEDIconManager::Red, LEDIconManager::Blue}));
    // A rebuild colours the new row from the stored model.
    dialog->setOutputCount(2);
    QCOMPARE(colors(),
             QVector<LEDIconManager::LedColor>({LEDIconManager::Red, LEDIconManager::Blue}));
}

void TestApplicationSettingsDialog::outputCountClamped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("logLines");

    QTest::newRow("30 outputs") << 30 << 30 << 0x3fffffff << 0;
    QTest::newRow("31 outputs") << 31 << 31 << 0x7fffffff << 0;
    // Was: 2 to the power count overflowed an int and a damaged count built thousands of LEDs.
    QTest::newRow("32 outputs") << 32 << 31 << 0x7fffffff << 1;
    QTest::newRow("damaged count") << 0x7fffffff << 31 << 0x7fffffff << 1;
    QTest::newRow("negative count") << -4 << 0 << 0 << 1;
}

void TestApplicationSettingsDialog::outputCountClamped()
{
    QFETCH(int, count);
    QFETCH(int, buttons);
    QFETCH(int, maximum);
    QFETCH(int, logLines);

    const auto dialog = newDialog();
    dialog->setOutputCount(1);
    LoggedMessages log;
    dialog->setOutputCount(count);
    QCOMPARE(outputButtons(*dialog).size(), buttons);
    QCOMPARE(dialog->outputCount(), buttons);
    QCOMPARE(child<QSpinBox>(*dialog, "outputBox")->maximum(), maximum);
    QCOMPARE(log.count(QtWarningMsg, "Output count"), logLines);

    // Every output selected still fits the mask.
    child<QCheckBox>(*dialog, "beepCheck")->setChecked(true);
    QCOMPARE(dialog->beepDetection(), maximum);
    if (buttons > 0) {
        QVERIFY(outputButtons(*dialog).first()->isChecked());
        QCOMPARE(outputButtons(*dialog).first()->ledText(), QString::number(buttons));
    }
}

void TestApplicationSettingsDialog::perRegionText()
{
    const auto dialog = newDialog();
    auto* perRegion = child<QRadioButton>(*dialog, "settingPerRegion");
    QCOMPARE(perRegion->text(), QStringLiteral("OnDelay / OffDelay... per Region"));
    dialog->setMultiSectionSupport(true);
    QCOMPARE(perRegion->text(), QStringLiteral("OnDelay / OffDelay... per region"));
    dialog->setMultiSectionSupport(false);
    QCOMPARE(perRegion->text(), QStringLiteral("OnDelay / OffDelay... per Region"));
}

void TestApplicationSettingsDialog::languageChange()
{
    const auto dialog = newDialog();
    dialog->setMultiSectionSupport(true);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("[ja]Application Settings"));
    QCOMPARE(child<QGroupBox>(*dialog, "groupBox_4")->title(), QStringLiteral("[ja]Input/Output"));
    QCOMPARE(child<QListWidget>(*dialog, "pagesList")->item(2)->text(),
             QStringLiteral("[ja]Monitor"));
    QCOMPARE(child<QListWidget>(*dialog, "pagesList")->flow(), QListView::TopToBottom);
    QCOMPARE(child<QRadioButton>(*dialog, "settingPerRegion")->text(),
             QStringLiteral("[ja]OnDelay / OffDelay... per [ja]region"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(child<QRadioButton>(*dialog, "settingPerRegion")->text(),
                 QStringLiteral("OnDelay / OffDelay... per region"));
}

void TestApplicationSettingsDialog::pictures()
{
    writeUserFile({{"settings/beepOutputActive", true}, {"settings/beepDetection", 0x25}});
    const auto dialog = newDialog();
    dialog->setOutputColorModel(QJsonArray{QJsonObject{{"r", 255}, {"g", 255}},
                                           QJsonObject{{"r", 255}, {"g", 165}},
                                           QJsonObject{{"r", 255}}, QJsonObject{{"b", 255}}});
    dialog->setOutputSettingsModel(
        outputSettings("(function(n) { return n > 6 ? 'A' + (n - 6) : String(n); })"));
    dialog->setOutputCount(8);
    dialog->setMultiSectionSupport(true);
    // adjustSize stops at two thirds of the small offscreen screen; a desktop has room for the
    // whole row.
    // Each language at the size its own texts ask for.
    const auto fit = [&dialog] {
        dialog->resize(dialog->sizeHint().expandedTo(dialog->minimumSize()));
    };

    auto* pages = child<QListWidget>(*dialog, "pagesList");
    const QStringList names = {"general", "edition", "monitor"};
    for (int page = 0; page < names.size(); ++page) {
        pages->setCurrentRow(page);
        QVERIFY(!saveScreenshots(dialog.get(), "applicationsettingsdialog-" + names.at(page), fit)
                     .contains(QString()));
    }
    // The Monitor page as a sensor with few options leaves it.
    dialog->setInvertedInputAvailable(false);
    dialog->setOutputCount(3);
    QVERIFY(!saveScreenshots(dialog.get(), "applicationsettingsdialog-monitor-three-outputs", fit)
                 .contains(QString()));
}

QTEST_MAIN(TestApplicationSettingsDialog)
#include "tst_applicationsettingsdialog.moc"
