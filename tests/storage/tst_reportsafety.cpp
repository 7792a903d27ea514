// The reports under failure and attack: a print cut short, a value that carries markup, and
// texts the translators must find.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "pdfprobe.h"
#include "reportfixture.h"
#include "storage/fileareamanager.h"
#include "storage/monitorreportwidget.h"
#include "storage/pdfprojectmanager.h"
#include "storage/reportbuilder.h"
#include "support/filesizelimit.h"

using Copy = ReportBuilder::Copy;

Q_DECLARE_METATYPE(ReportBuilder::Copy)

class ReportSafetyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void failedPrintKeepsTheOldReport_data();
    void failedPrintKeepsTheOldReport();
    void reportTextsReachTheTranslators();
    void settingValueCannotTakeOverTheReport_data();
    void settingValueCannotTakeOverTheReport();

private:
    QTemporaryDir m_dir;
};

void ReportSafetyTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
}

void ReportSafetyTest::failedPrintKeepsTheOldReport_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("sizeLimit");

    // A report cut short by a full disk or a size limit replaced the old one with a few
    // unreadable kilobytes, and the user read "Project is exported successfully.".
    QTest::newRow("project report cut by the file-size limit")
        << Copy::Edited << "old.pdf" << qint64(2000);
    QTest::newRow("sensor report cut by the file-size limit")
        << Copy::Sensor << "old.pdf" << qint64(2000);
    QTest::newRow("project report, parent is a file")
        << Copy::Edited << "blocker/old.pdf" << qint64(-1);
    QTest::newRow("sensor report, parent is a file")
        << Copy::Sensor << "blocker/old.pdf" << qint64(-1);
}

void ReportSafetyTest::failedPrintKeepsTheOldReport()
{
    QFETCH(Copy, copy);
    QFETCH(QString, target);
    QFETCH(qint64, sizeLimit);

    ReportProject project;
    project.fillAreas(2);
    PdfProjectManager pdf;
    MonitorReportWidget monitor;
    pdf.setSensor(&project.device());
    pdf.setAreaModel(&project.areas);
    pdf.setSettingModel(&project.settings);
    pdf.setAreaInputMapModel(&project.map);
    monitor.setSensor(&project.device());
    monitor.setAreaModel(&project.areas);
    monitor.setSettingModel(&project.settings);
    monitor.setAreaInputMapModel(&project.map);
    const auto print = [&](const QString& path) {
        return copy == Copy::Edited ? pdf.write(path) == ProjectManager::NoError
                                    : monitor.saveReport(path);
    };

    QTemporaryDir dir;
    QVERIFY(print(dir.filePath("old.pdf")));
    QFile old(dir.filePath("old.pdf"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray bytes = old.readAll();
    old.close();
    QVERIFY(PdfProbe::pageCount(old.fileName()) > 1);
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    bool printed = false;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (sizeLimit >= 0) {
            limit.reset(new FileSizeLimit(rlim_t(sizeLimit)));
        }
        printed = print(dir.filePath(target));
    }
    QVERIFY(!printed);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             entries);

    // The file manager tells the user the project report was not written.
    if (copy == Copy::Edited) {
        FileAreaManager manager;
        ScriptedUserDialogs dialogs;
        manager.setDialogs(&dialogs);
        manager.setSensor(&project.device());
        manager.setAreaModel(&project.areas);
        manager.setSettingModel(&project.settings);
        manager.setAreaInputMapModel(&project.map);
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (sizeLimit >= 0) {
                limit.reset(new FileSizeLimit(rlim_t(sizeLimit)));
            }
            QVERIFY(!manager.exportProject(dir.filePath(target)));
        }
        QCOMPARE(dialogs.requests().last().text, QString("Project could not be exported"));
        old.seek(0);
        QCOMPARE(old.readAll(), bytes);
    }
}

void ReportSafetyTest::reportTextsReachTheTranslators()
{
    // The texts went through a wrapper lupdate cannot see, so a Japanese report printed
    // English headings. lupdate must find every one under the context of each report.
    const QString lupdate = QStandardPaths::findExecutable("lupdate");
    QVERIFY2(!lupdate.isEmpty(), "lupdate (qttools5-dev-tools) is needed");
    QTemporaryDir dir;
    QProcess process;
    process.start(lupdate, {QStringLiteral(SKARNEL_SOURCE_DIR "/storage/reportbuilder.cpp"), "-ts",
                            dir.filePath("reports.ts")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(dir.filePath("reports.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QHash<QString, QStringList> found;
    QXmlStreamReader reader(&file);
    QString context;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (reader.name() == QLatin1String("source")) {
            found[context] << reader.readElementText();
        }
    }
    const QStringList both{"Parameter settings",
                           "Parameter name",
                           "Parameter value",
                           "Area input mapping settings",
                           "Input number",
                           "Area number",
                           "Preview",
                           "Input %1",
                           "Area %1",
                           "Area settings",
                           "No.",
                           "Parameters",
                           "Memo"};
    QStringList project = QStringList{"Project Settings Report"} + both;
    QStringList sensor =
        QStringList{"Sensor Settings Report", "Sensor information", "Product Name",
                    "Serial Number",          "Firmware Version",   "Sensor Status",
                    "Read from the sensor"} +
        both;
    QStringList projectFound = found.value("PdfProjectManager");
    QStringList sensorFound = found.value("MonitorReportWidget");
    std::sort(project.begin(), project.end());
    std::sort(sensor.begin(), sensor.end());
    std::sort(projectFound.begin(), projectFound.end());
    std::sort(sensorFound.begin(), sensorFound.end());
    QCOMPARE(projectFound, project);
    QCOMPARE(sensorFound, sensor);

    // Each report asks for its texts under its own context.
    class Marking : public QTranslator
    {
    public:
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QStringLiteral("[%1]%2").arg(QLatin1String(context), QLatin1String(source));
        }
        bool isEmpty() const override { return false; }
    } marking;
    QCoreApplication::installTranslator(&marking);
    ReportProject reportProject;
    const ReportSources sources = sourcesOf(reportProject);
    const QString edited = ReportBuilder(Copy::Edited).reportHtml(sources);
    const QString monitor = ReportBuilder(Copy::Sensor).reportHtml(sources);
    QCoreApplication::removeTranslator(&marking);
    QVERIFY(edited.contains("[PdfProjectManager]Project Settings Report"));
    QVERIFY(edited.contains("[PdfProjectManager]Memo"));
    QVERIFY(monitor.contains("[MonitorReportWidget]Sensor Settings Report"));
    QVERIFY(monitor.contains("[MonitorReportWidget]Product Name"));
    QVERIFY(monitor.contains("[MonitorReportWidget]Memo"));
}

void ReportSafetyTest::settingValueCannotTakeOverTheReport_data()
{
    QTest::addColumn<Copy>("copy");

    QTest::newRow("option title of a profile, project report") << Copy::Edited;
    QTest::newRow("value the sensor holds, sensor report") << Copy::Sensor;
}

void ReportSafetyTest::settingValueCannotTakeOverTheReport()
{
    // A refresh element in a setting value navigated the report away: the PDF held only the
    // engine's error page, and the report counted as written.
    QFETCH(Copy, copy);
    const QString hostile = QStringLiteral(
        "Tom &amp; Jerry <meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:9/\">"
        "<b>bold</b>");
    QJsonObject option{{"value", "1"}, {"title", QJsonObject{{"en", hostile}}}};
    const QJsonArray page{QJsonObject{{"name", "mode"},
                                      {"widget_type", "combobox"},
                                      {"title", QJsonObject{{"en", "Mode"}}},
                                      {"default_value", "1"},
                                      {"values", QJsonArray{option}}},
                          QJsonObject{{"name", "sensor_name"},
                                      {"widget_type", "textbox"},
                                      {"title", QJsonObject{{"en", "Name"}}},
                                      {"default_value", "x"},
                                      {"values", QJsonObject{{"max_length", 200}}}},
                          QJsonObject{{"name", "ethernet_settings"},
                                      {"widget_type", "ipaddress"},
                                      {"title", QJsonObject{{"en", "Ethernet"}}},
                                      {"default_value", "192168000010255255255000"}}};
    ReportProject project;
    project.fillAreas(2);
    project.settings.setModel(page);
    for (const auto& record : project.settings.page()->records()) {
        record->setActive(true);
    }
    project.settings.page()->records().at(1)->parameter()->setRemoteValue(hostile);

    PdfProjectManager pdf;
    MonitorReportWidget monitor;
    pdf.setSensor(&project.device());
    pdf.setAreaModel(&project.areas);
    pdf.setSettingModel(&project.settings);
    pdf.setAreaInputMapModel(&project.map);
    monitor.setSensor(&project.device());
    monitor.setAreaModel(&project.areas);
    monitor.setSettingModel(&project.settings);
    monitor.setAreaInputMapModel(&project.map);
    const QString path = m_dir.filePath("hostile.pdf");
    QVERIFY(copy == Copy::Edited ? pdf.write(path) == ProjectManager::NoError
                                 : monitor.saveReport(path));

    const QString text = PdfProbe::text(path);
    QVERIFY2(text.contains("Parameter settings") && text.contains("Memo"), qPrintable(text));
    // The value prints as text, its entity as the character it stands for; the lines the
    // settings page itself breaks stay lines.
    QString compact = text;
    compact.remove(QRegularExpression("\\s"));
    QVERIFY2(compact.contains("Tom&Jerry<metahttp-equiv=\"refresh\""), qPrintable(text));
    QVERIFY2(compact.contains("<b>bold</b>"), qPrintable(text));
    QVERIFY2(!compact.contains("<br"), qPrintable(text));
    if (copy == Copy::Edited) {
        QVERIFY2(text.contains(
                     QRegularExpression("192\\.168\\.0\\.10\\s*\\n[^\\n]*255\\.255\\.255\\.0")),
                 qPrintable(text));
    }
}

QTEST_MAIN(ReportSafetyTest)
#include "tst_reportsafety.moc"
