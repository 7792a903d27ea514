#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/sensorprofilemodel.h"
#include "sensor/kivinformation.h"
#include "sensor/kivparameter.h"
#include "shippedfiles.h"
#include "support/emulatordevice.h"

// A shipped profile stands in for its sensor while none is connected: its identity, its offline
// tables and its capability keys must say what the sensor itself says when it is connected.

namespace {

struct Entry
{
    int type;
    QByteArray value;
    bool operator==(const Entry& other) const { return type == other.type && value == other.value; }
};

QMap<QByteArray, Entry> entries(const KivInformation& table)
{
    QMap<QByteArray, Entry> result;
    for (const QByteArray& key : table.keys()) {
        result.insert(key, {int(table.type(key)), table.value(key)});
    }
    return result;
}

QStringList descriptors(const KivParameter& table)
{
    QStringList result;
    for (const QByteArray& key : table.keys()) {
        result.append(QString::fromLatin1(key + ',' + table.extra(key)));
    }
    return result;
}

}  // namespace

class TestProfileAgreement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void profileAgreesWithItsSensor_data();
    void profileAgreesWithItsSensor();
    void plugAndPlayNameFindsTheProfile();
    void emulatorTellsWhichModelsTheProgramTakes();
};

void TestProfileAgreement::initTestCase()
{
    setApplicationDirectory(shippedDirectory());
}

void TestProfileAgreement::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

void TestProfileAgreement::profileAgreesWithItsSensor_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("model");

    QTest::newRow("ZX-EMU-10") << "zx-emu-10.json"
                               << "plain";
    QTest::newRow("ZX-EMU-20") << "zx-emu-20.json"
                               << "hysteresis";
    QTest::newRow("ZX-EMU-40") << "zx-emu-40.json"
                               << "full";
    QTest::newRow("ZX-EMU-50") << "zx-emu-50.json"
                               << "variable";
}

void TestProfileAgreement::profileAgreesWithItsSensor()
{
    QFETCH(QString, source);
    QFETCH(QString, model);

    const QJsonObject profile = shippedProfile(source);
    KivInformation offlineInformation;
    offlineInformation.load(profile.value("information").toString().toLatin1());
    KivParameter offlineParameters;
    offlineParameters.load(profile.value("parameters").toString().toLatin1().mid(6));

    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, model), qPrintable(sensor.errorString()));
    KivInformation* information = sensor.device().getInformation(true);
    KivParameter* parameters = sensor.device().getParameters(true);
    QVERIFY(information->isValid());
    QVERIFY(parameters->isValid());

    // The sensor adds its current state, which no stored table can know.
    QMap<QByteArray, Entry> reported = entries(*information);
    for (const char* key : {"current_state", "current_status", "log_records"}) {
        reported.remove(key);
    }
    QCOMPARE(entries(offlineInformation), reported);
    QCOMPARE(descriptors(offlineParameters), descriptors(*parameters));

    SensorProfileModel profiles(QStringLiteral("3335"));
    const QJsonObject found =
        profiles.profile(QString::fromLatin1(information->productName()), true);
    QCOMPARE(found.value("filename").toString(), QFileInfo(shippedPath(source)).fileName());

    // A capability the profile claims and the sensor lacks stays off (and the other way round):
    // the two must not disagree.
    const auto claimed = [&](const char* key) { return profile.value(key).toBool(false); };
    QCOMPARE(claimed("supports_multiple_sections"), information->supportsMultipleSections());
    QCOMPARE(claimed("supports_excluded_area"), information->supportsExcluded());
    QCOMPARE(claimed("supports_input_area_map"), information->supportAreaInputMap());
    QCOMPARE(claimed("supports_master_slave"), information->supportsMasterSlave());
    if (information->hasClock() != -1) {
        QCOMPARE(claimed("has_clock"), information->hasClock() == 1);
    }
    // The master/slave monitor reads these parameters wherever the sensor has a slave list.
    if (information->supportsMasterSlave()) {
        for (const char* key : {"sensor_role", "list_of_slaves", "ip_address"}) {
            QVERIFY2(parameters->has(key, KivParameter::USER_ACCESS_LEVEL), key);
        }
    }
    if (information->value("supports_warning_io", "0").toInt() != 0) {
        for (const char* key : {"warning_io_first_step", "warning_io_last_step"}) {
            QVERIFY2(parameters->has(key), key);
        }
    }
}

void TestProfileAgreement::plugAndPlayNameFindsTheProfile()
{
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, "hysteresis", {"--pnp"}),
             qPrintable(sensor.errorString()));
    const QByteArray product = sensor.device().getInformation(true)->productName();
    QCOMPARE(product, QByteArray("ZX-EMU-20P"));

    SensorProfileModel profiles(QStringLiteral("3335"));
    const QJsonObject profile = profiles.profile(QString::fromLatin1(product), true);
    QCOMPARE(profile.value("product").toString(), QStringLiteral("ZX-EMU-20"));
    QVERIFY(profile.value("has_pnp").toBool());
}

// The emulator's help offered models the program then refused ("The connected sensor is not
// supported."), and `--model list` failed as a file name that could not be read.
void TestProfileAgreement::emulatorTellsWhichModelsTheProgramTakes()
{
    const QString emulator = qEnvironmentVariable("SKARNEL_EMULATOR");
    QProcess list;
    list.start(emulator, {QStringLiteral("--model"), QStringLiteral("list")});
    QVERIFY(list.waitForFinished(10000));
    QCOMPARE(list.exitCode(), 0);
    QProcess help;
    help.start(emulator, {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    const QString helpText = QString::fromLocal8Bit(help.readAllStandardOutput()).simplified();

    SensorProfileModel profiles(QStringLiteral("3335"));
    int taken = 0;
    int forTests = 0;
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.trimmed().isEmpty()) {
            continue;
        }
        QVERIFY2(fields.size() > 2, line.constData());
        const QString model = QString::fromLatin1(fields.at(0));
        const QByteArray use = fields.at(1);
        QVERIFY2(use == "program" || use == "tests", line.constData());
        EmulatorDevice sensor;
        QVERIFY2(sensor.start(EmulatorProcess::Tcp, model), qPrintable(sensor.errorString()));
        const QString product =
            QString::fromLatin1(sensor.device().getInformation(true)->productName());
        QVERIFY2(!product.isEmpty(), qPrintable(model));
        const bool supported = !profiles.profile(product, true).isEmpty();
        QVERIFY2(supported == (use == "program"), qPrintable(model + QLatin1Char(' ') + product));
        (supported ? taken : forTests) += 1;
        // The help names the model among the ones of its kind.
        const int programEnd = helpText.indexOf(QStringLiteral("(the program connects to these)"));
        const int testsEnd = helpText.indexOf(QStringLiteral("(for tests only"));
        QVERIFY2(programEnd > 0 && testsEnd > programEnd, qPrintable(helpText));
        const QString names =
            supported ? helpText.left(programEnd) : helpText.mid(programEnd, testsEnd - programEnd);
        QVERIFY2(names.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(model))),
                 qPrintable(helpText));
    }
    QVERIFY(taken >= 4);
    QVERIFY(forTests >= 2);
}

QTEST_GUILESS_MAIN(TestProfileAgreement)
#include "tst_profileagreement.moc"
