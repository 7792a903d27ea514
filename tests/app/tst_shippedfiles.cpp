#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <cmath>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/profilereferences.h"
#include "app/sensorprofilemodel.h"
#include "app/startup.h"
#include "framework/functionexecutionsupport.h"
#include "framework/parametersmodel.h"
#include "framework/parametersview.h"
#include "sensor/kivdevice.h"
#include "shippedfiles.h"

namespace {

// No sensor: every value reference takes the default written in it, as offline.
class DefaultsOnly : public ReferenceResolver
{
public:
    std::optional<Value> information(const QByteArray&) override { return std::nullopt; }
    std::optional<Value> parameter(const QByteArray&) override { return std::nullopt; }
    std::optional<Value> setting(const QByteArray&) override { return std::nullopt; }
};

QByteArray readSource(const QString& relative)
{
    QFile file(sourcePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// What the program makes of a profile's capabilities, by the rules of the main window; the
/// test reads the profile's own offline tables, so a profile shows what its sensor offers.
struct Capabilities
{
    int layout = 0;
    QSet<QString> features;
};

Capabilities capabilitiesOf(const QJsonObject& profile, const KivInformation& information)
{
    Capabilities result;
    const auto decimal = [&](const char* key) { return information.value(key, "0").toInt(); };
    if (information.supportsRegionMinWidth()) {
        result.layout = 64;
    } else if (decimal("supports_hysteresis_ext") <= 0) {
        result.layout = 1;
    } else {
        result.layout = decimal("supports_variable_area") > 0 ? 128 : 2;
    }
    const auto flag = [&](const char* key) { return profile.value(key).toBool(false); };
    if (flag("supports_multiple_sections") && information.supportsMultipleSections()) {
        result.features.insert("sections");
    }
    if (flag("supports_excluded_area") && information.supportsExcluded()) {
        result.features.insert("excluded areas");
    }
    if (flag("supports_input_area_map") && information.supportAreaInputMap()) {
        result.features.insert("area input map");
    }
    if (flag("supports_master_slave") && information.supportsMasterSlave()) {
        result.features.insert("master/slave");
    }
    const int clock = information.value("has_clock", "-1").toInt();
    if (clock == 1 || (clock == -1 && flag("has_clock"))) {
        result.features.insert("clock");
    }
    if (!information.sdCardState().isEmpty()) {
        result.features.insert("SD card");
    }
    if (decimal("supports_warning_io") != 0) {
        result.features.insert("warning outputs");
    }
    if (decimal("area_switching_mode") > 0) {
        result.features.insert("area switching");
    }
    if (!information.auxiliaryOutputs().isEmpty()) {
        result.features.insert("auxiliary outputs");
    }
    return result;
}

}  // namespace

class TestShippedFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void everySourceReadsBackAsWritten_data();
    void everySourceReadsBackAsWritten();
    void profiles_data();
    void profiles();
    void profilesTogetherReachEveryCapability();
    void programFindsEveryProfile();
    void configuration();
    void readmeNamesEveryFolder();
};

void TestShippedFiles::cleanup()
{
    setApplicationDirectory(QString());
}

void TestShippedFiles::everySourceReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("source");
    const QStringList sources = shippedSources();
    QVERIFY(sources.contains("config.json"));
    QVERIFY(sources.contains("fragments/zx-emu-40.settings.json"));
    for (const QString& source : sources) {
        QTest::newRow(qPrintable(source)) << source;
    }
}

void TestShippedFiles::everySourceReadsBackAsWritten()
{
    QFETCH(QString, source);
    const QByteArray text = readSource(source);
    QVERIFY(!text.isEmpty());
    QFile shipped(shippedPath(source));
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
    // Shipped scrambled, so only the program's reader makes sense of it.
    QVERIFY(!shipped.readAll().contains("\"product\""));
    QCOMPARE(readConfigFile(shipped.fileName()), stripLineComments(text));
}

void TestShippedFiles::profiles_data()
{
    QTest::addColumn<QString>("source");
    const QStringList sources = profileSources();
    QCOMPARE(sources.size(), 4);
    for (const QString& source : sources) {
        QTest::newRow(qPrintable(source)) << source;
    }
}

void TestShippedFiles::profiles()
{
    QFETCH(QString, source);
    const QJsonObject profile = shippedProfile(source);

    const QString product = profile.value("product").toString();
    QVERIFY(!product.isEmpty());
    QCOMPARE(product, product.toUpper());
    QVERIFY(!product.contains("QV"));
    QCOMPARE(profile.value("supported"), QJsonValue(true));
    QVERIFY(profile.value("min_revision").isDouble());
    QVERIFY(profile.value("min_revision").toInt() <= 3335);
    QVERIFY(!profile.value("title").toString().isEmpty());
    QVERIFY(profile.value("order").isDouble());
    QVERIFY(!profile.value("version").toString().isEmpty());
    QVERIFY(
        QFileInfo(shippedDirectory() + "/images/" + profile.value("image").toString()).isFile());

    // The settings come from a fragment: a missing one would silently read as an empty object.
    QVERIFY(profile.value("settings").isArray());
    QVERIFY(!profile.value("settings").toArray().isEmpty());

    // The expansion of value references stops at the first "<" that opens no reference, and
    // leaves every later one unexpanded.
    const QRegularExpression reference(QStringLiteral("\"<[%&!][^<>\"]+>\""));
    for (const char* key : {"area_parameters", "region_parameters", "settings"}) {
        QVERIFY2(profile.value(key).isArray(), key);
        QString text = QString::fromUtf8(QJsonDocument(profile.value(key).toArray()).toJson());
        text.remove(reference);
        QVERIFY2(!text.contains('<') && !text.contains('>'), key);
    }
    // Every area and region parameter gets an editor that shows its value: a parameter
    // without a widget type is built as an empty group box, and a choice without a title is
    // a blank row.
    for (const char* key : {"area_parameters", "region_parameters"}) {
        DefaultsOnly offline;
        auto model = QSharedPointer<ParametersModel>::create();
        model->setModel(
            ProfileReferences::expandProfileReferences(profile.value(key).toArray(), offline));
        ParametersView view;
        view.setLanguage(QStringLiteral("en"));
        view.setModel(model);
        QCOMPARE(view.parameterCount(), model->keys().size());
        for (int i = 0; i < view.parameterCount(); ++i) {
            QVERIFY2(!view.parameterTitle(i).isEmpty(), key);
            QVERIFY2(!view.parameterText(i).isEmpty(), qPrintable(view.parameterTitle(i)));
        }
    }
    for (const char* key : {"view_labels", "output_settings", "error_code_settings"}) {
        QVERIFY2(profile.value(key).isObject(), key);
    }
    const QJsonObject output = profile.value("output_settings").toObject();
    QVERIFY(output.value("output_colors").isArray());
    // The panels evaluate each script as given: it must be an expression whose value is a
    // function (a bare "function(...) {...}" is a statement and gave numbers only).
    for (const char* key : {"output_text", "output_value", "independent_visible"}) {
        QVERIFY2(sharedFunctionExecution().evaluate(output.value(key).toString()).isCallable(),
                 key);
    }
    const QJsonObject label = profile.value("region_label").toObject();
    QVERIFY(!label.value("en").toString().isEmpty() && !label.value("ja").toString().isEmpty());

    KivDevice device;
    QSignalSpy errors(&device, &KivDevice::error);
    device.loadInformation(profile.value("information").toString().toLatin1());
    device.loadParameters(profile.value("parameters").toString().toLatin1());
    QCOMPARE(errors.count(), 0);
    QVERIFY(device.getInformation(false)->isValid());
    QVERIFY(device.getParameters(false)->isValid());
    QCOMPARE(QString::fromLatin1(device.getInformation(false)->productName()), product);

    // The range limit of a project must be this sensor's own, or every project of it would
    // warn when opened on the very sensor it was made for.
    QCOMPARE(profile.value("distance_type").toInt(-1),
             int(device.getInformation(false)->areaMaxRange()));
}

void TestShippedFiles::profilesTogetherReachEveryCapability()
{
    QSet<int> layouts;
    QSet<QString> features;
    for (const QString& source : profileSources()) {
        const QJsonObject profile = shippedProfile(source);
        KivInformation information;
        information.load(profile.value("information").toString().toLatin1());
        const Capabilities capabilities = capabilitiesOf(profile, information);
        layouts.insert(capabilities.layout);
        features.unite(capabilities.features);
    }
    QCOMPARE(layouts, (QSet<int>{1, 2, 64, 128}));
    QCOMPARE(features,
             (QSet<QString>{"sections", "excluded areas", "area input map", "master/slave", "clock",
                            "SD card", "warning outputs", "area switching", "auxiliary outputs"}));
}

void TestShippedFiles::programFindsEveryProfile()
{
    setApplicationDirectory(shippedDirectory());
    SensorProfileModel model(QStringLiteral("3335"));
    QCOMPARE(model.rowCount(), profileSources().size());
    QStringList products;
    for (const QJsonObject& profile : model.supportedProfiles()) {
        products.append(profile.value("product").toString());
        QVERIFY(QFileInfo(profile.value("image").toString()).isFile());
    }
    QCOMPARE(products, (QStringList{"ZX-EMU-10", "ZX-EMU-20", "ZX-EMU-40", "ZX-EMU-50"}));
    QVERIFY(QFileInfo(shippedDirectory() + "/images/unknown.png").isFile());
    // Fragments sit in a subfolder, so none of them passes for a profile.
    QVERIFY(model.profile("ZX-EMU-20P", true).value("has_pnp").toBool());
    QVERIFY(model.profile("ZX-EMU-40P", true).isEmpty());
}

void TestShippedFiles::configuration()
{
    setApplicationDirectory(shippedDirectory());
    const QJsonObject config = loadStartupConfig();
    for (const char* key :
         {"release_notes", "area_reorder", "teaching_settings", "application_settings",
          "import_file", "support_serial", "support_ethernet", "baudrates", "default_baudrate",
          "default_suffix_arx"}) {
        QVERIFY2(config.contains(key), key);
    }
    // The program's own version stands: a configuration without one would empty it.
    for (const char* key : {"beta", "software_render", "style"}) {
        QVERIFY2(!config.contains(key), key);
    }
    const QString programVersion = QCoreApplication::applicationVersion();
    applyApplicationConfig();
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.4.1"));
    QCoreApplication::setApplicationVersion(programVersion);
    QCOMPARE(config.value("support_serial"), QJsonValue(true));
    QCOMPARE(config.value("support_ethernet"), QJsonValue(true));
    QCOMPARE(config.value("default_suffix_arx"), QJsonValue(false));

    QList<int> rates;
    for (const QJsonValue& row : config.value("baudrates").toArray()) {
        const QJsonObject title = row.toObject().value("title").toObject();
        QVERIFY(!title.value("en").toString().isEmpty() && !title.value("ja").toString().isEmpty());
        rates.append(row.toObject().value("value").toInt());
    }
    QCOMPARE(config.value("default_baudrate").toInt(), 115200);
    QVERIFY(rates.contains(115200));

    // The About dialog shows only lines that start with "-" or "*"; any other line would be
    // written and never seen.
    const QJsonObject notes = config.value("release_notes").toObject();
    QCOMPARE(notes.keys(), (QStringList{"en", "ja"}));
    for (const QJsonValue& text : notes) {
        for (const QString& line : text.toString().split('\n')) {
            const QString trimmed = line.trimmed();
            QVERIFY2(trimmed.isEmpty() || trimmed.startsWith('-') || trimmed.startsWith('*'),
                     qPrintable(line));
        }
    }

    const QJsonObject teaching = config.value("teaching_settings").toObject();
    const auto methods = [&](const char* key) {
        QStringList names;
        for (const QJsonValue& name : teaching.value(key).toObject().value("methods").toArray()) {
            names.append(name.toString());
        }
        names.sort();
        return names;
    };
    QCOMPARE(methods("teaching_method"),
             (QStringList{"erosion", "fixed_offset", "percent_offset"}));
    QCOMPARE(methods("merging_method"), (QStringList{"average", "minimum", "none"}));
}

// The README's layout table left out three of the folders a newcomer finds at the top.
void TestShippedFiles::readmeNamesEveryFolder()
{
    const QDir root(QStringLiteral(SKARNEL_PROFILES_SOURCE_DIR "/.."));
    QFile readme(root.filePath(QStringLiteral("README.md")));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const int start = text.indexOf(QStringLiteral("## Layout"));
    QVERIFY(start >= 0);
    const int end = text.indexOf(QStringLiteral("\n## "), start + 1);
    const QString layout = text.mid(start, end < 0 ? -1 : end - start);
    QSet<QString> named;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("`([a-z]+)/`")).globalMatch(layout);
    while (it.hasNext()) {
        named.insert(it.next().captured(1));
    }
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(folders.contains(QStringLiteral("app")));
    for (const QString& folder : folders) {
        // The build trees the scripts make are no part of the sources.
        if (folder == QLatin1String("build")) {
            continue;
        }
        QVERIFY2(named.contains(folder), qPrintable(folder));
    }
}

QTEST_MAIN(TestShippedFiles)
#include "tst_shippedfiles.moc"
