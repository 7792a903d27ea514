// Every shipped profile's arrays expanded as the main window expands them, against the emulated
// sensor of its model and without a sensor (its offline tables), and built into their models:
// no reference may be left over or break an array, and no model may complain.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/devicereferenceresolver.h"
#include "app/profilereferences.h"
#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "loggedmessages.h"
#include "shippedfiles.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"

namespace {

/// Whether the JSON text of `array` still holds a reference string of a known kind.
bool holdsReference(const QJsonArray& array)
{
    const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
    return text.contains("\"<%") || text.contains("\"<!") || text.contains("\"<&");
}

}  // namespace

class TestShippedProfileReferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void arraysExpandAndBuildTheirModels_data();
    void arraysExpandAndBuildTheirModels();
};

void TestShippedProfileReferences::initTestCase()
{
    setApplicationDirectory(shippedDirectory());
    // Profile texts follow the locale's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestShippedProfileReferences::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

void TestShippedProfileReferences::arraysExpandAndBuildTheirModels_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("connected");

    const QList<QPair<QString, QString>> profiles{{"zx-emu-10.json", "plain"},
                                                  {"zx-emu-20.json", "hysteresis"},
                                                  {"zx-emu-40.json", "full"},
                                                  {"zx-emu-50.json", "variable"}};
    QCOMPARE(profiles.size(), profileSources().size());
    for (const auto& profile : profiles) {
        const QString name = profile.first.section('.', 0, 0);
        QTest::newRow(qPrintable(name + " connected")) << profile.first << profile.second << true;
        QTest::newRow(qPrintable(name + " offline")) << profile.first << profile.second << false;
    }
}

void TestShippedProfileReferences::arraysExpandAndBuildTheirModels()
{
    QFETCH(QString, source);
    QFETCH(QString, model);
    QFETCH(bool, connected);

    const QJsonObject profile = shippedProfile(source);
    QVERIFY(!profile.isEmpty());
    EmulatorDevice sensor;
    KivDevice offline;
    KivDevice* device = &offline;
    if (connected) {
        QVERIFY2(sensor.start(EmulatorProcess::Tcp, model), qPrintable(sensor.errorString()));
        device = &sensor.device();
        QVERIFY(device->getInformation(false)->isValid());
        QVERIFY(device->getParameters(false)->isValid());
    } else {
        offline.loadInformation(profile.value("information").toString().toLatin1());
        offline.loadParameters(profile.value("parameters").toString().toLatin1());
    }

    LoggedMessages log;
    ScriptedUserDialogs dialogs;
    SettingsDialog page;
    page.setDialogs(&dialogs);
    page.setSensor(device);
    const auto settingValue = [&page](const QByteArray& name) { return page.parameterValue(name); };
    const QJsonArray settingsSource = profile.value("settings").toArray();
    QJsonArray settings;
    {
        DeviceReferenceResolver resolver(device, settingValue);
        settings = ProfileReferences::expandProfileReferences(settingsSource, resolver);
    }
    QCOMPARE(settings.size(), settingsSource.size());
    QVERIFY(!holdsReference(settings));
    page.setModel(settings);
    QVERIFY(page.settingCount() > 0);
    if (connected) {
        page.readAndResetValues();
        QVERIFY(dialogs.requests().isEmpty());
    }

    // The area models see the settings page as it now stands.
    AreaTableModel areas;
    areas.setItemCount(device->getInformation(false)->maxAreas());
    areas.setRegionCount(device->getInformation(false)->maxRegions());
    for (const char* key : {"area_parameters", "region_parameters"}) {
        const QJsonArray original = profile.value(key).toArray();
        DeviceReferenceResolver resolver(device, settingValue);
        const QJsonArray expanded = ProfileReferences::expandProfileReferences(original, resolver);
        QCOMPARE(expanded.size(), original.size());
        QVERIFY2(!holdsReference(expanded), key);
        if (qstrcmp(key, "area_parameters") == 0) {
            areas.setParametersModel(expanded);
        } else {
            areas.setRegionParametersModel(expanded);
        }
    }
    QCOMPARE(log.messages(QtWarningMsg), QStringList());
    QCOMPARE(log.messages(QtCriticalMsg), QStringList());

    if (connected) {
        page.resize(760, 620);
        const QStringList pictures = saveScreenshots(
            &page, QStringLiteral("profile_settings_page_%1")
                       .arg(QString::fromLatin1(device->getInformation(false)->productName())));
        for (const QString& picture : pictures) {
            QVERIFY(!picture.isEmpty());
        }
    }
}

QTEST_MAIN(TestShippedProfileReferences)
#include "tst_shippedprofilereferences.moc"
