#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"
#include "pdfprobe.h"
#include "reportfixture.h"
#include "storage/fileareamanager.h"
#include "storage/monitorreportwidget.h"
#include "storage/pdfprojectmanager.h"
#include "storage/reportbuilder.h"
#include "storage/reportprinterloader.h"

namespace {

using Copy = ReportBuilder::Copy;

QList<int> breakRows(const QVariantList& rows, const QString& key = QStringLiteral("area-break"))
{
    QList<int> found;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toHash().value(key).toBool()) {
            found.append(i);
        }
    }
    return found;
}

QStringList headings(const QString& html)
{
    QStringList found;
    QRegularExpressionMatchIterator it =
        QRegularExpression("<h[12]>([^<]*)</h[12]>").globalMatch(html);
    while (it.hasNext()) {
        found.append(it.next().captured(1));
    }
    return found;
}

}  // namespace

Q_DECLARE_METATYPE(ReportBuilder::Copy)

class ReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pagesInReportOrder_data();
    void pagesInReportOrder();
    void frontPageValues();
    void areaRowsKeepToTheirPages_data();
    void areaRowsKeepToTheirPages();
    void areaPageBreaks_data();
    void areaPageBreaks();
    void areaInputMapRows_data();
    void areaInputMapRows();
    void settingRowsFollowTheCopy();
    void areaParametersByRegion_data();
    void areaParametersByRegion();
    void sensorInformationRowsKeepTheirOrder();
    void parameterTitlesNeverPrintEmpty();
    void picturesOfEveryRow();

    void missingSourcesWriteNothing();
    void missingPrintingLibrary_data();
    void missingPrintingLibrary();
    void printsBothReportsOfTheEmulatedProject();
    void exportsThroughTheFileManager();

private:
    QTemporaryDir m_dir;
};

void ReportsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
}

void ReportsTest::pagesInReportOrder_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<bool>("mapSupported");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("project") << Copy::Edited << true << 3
                             << QStringList{"Parameter settings", "Area input mapping settings",
                                            "Area settings", "Memo"};
    QTest::newRow("project without map")
        << Copy::Edited << false << 3 << QStringList{"Parameter settings", "Area settings", "Memo"};
    QTest::newRow("project without areas")
        << Copy::Edited << true << 0
        << QStringList{"Parameter settings", "Area input mapping settings", "Memo"};
    QTest::newRow("sensor") << Copy::Sensor << true << 3
                            << QStringList{"Sensor information", "Parameter settings",
                                           "Area input mapping settings", "Area settings", "Memo"};
    QTest::newRow("sensor without map or areas")
        << Copy::Sensor << false << 0
        << QStringList{"Sensor information", "Parameter settings", "Memo"};
}

void ReportsTest::pagesInReportOrder()
{
    QFETCH(Copy, copy);
    QFETCH(bool, mapSupported);
    QFETCH(int, rows);
    QFETCH(QStringList, expected);

    ReportProject project;
    project.fillAreas(rows);
    project.map.local = {1, 2};
    ReportSources sources = sourcesOf(project);
    sources.supportAreaInputMap = mapSupported;
    ReportBuilder builder(copy);
    const QString html = builder.reportHtml(sources);
    QCOMPARE(headings(html), expected);
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("href=\"qrc:/FileAreaManager/templates/main_css\""));
    QVERIFY(
        html.contains(copy == Copy::Edited ? "Project Settings Report" : "Sensor Settings Report"));
}

void ReportsTest::frontPageValues()
{
    ReportProject project;
    project.device().loadInformation("product_name,5=ZX-EMU-40");
    ReportBuilder builder(Copy::Edited);
    const QVariantHash values = builder.frontValues(sourcesOf(project));
    QCOMPARE(values.value("model").toString(), QString("ZX-EMU-40"));
    QCOMPARE(values.value("model-image").toString(), QString("sensor://model.png"));
    QCOMPARE(values.value("applicationVersion").toString(), QString("Ver.3.4.1 Rev.3335"));
    QCOMPARE(values.value("date").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    const QString page = builder.frontPage(sourcesOf(project));
    // No application name is given: the version line starts with the blank before it.
    QVERIFY(page.contains("<div class=\"made-by\" align=\"right\"> Ver.3.4.1 Rev.3335</div>"));
}

void ReportsTest::areaRowsKeepToTheirPages_data()
{
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<int>("regions");
    QTest::addColumn<bool>("longTitles");
    QTest::addColumn<bool>("variable");
    QTest::addColumn<int>("hideEvery");

    QTest::newRow("one area") << 1 << 2 << false << false << 0;
    QTest::newRow("a hundred areas") << 100 << 2 << false << false << 0;
    QTest::newRow("every third area hidden") << 20 << 3 << false << false << 3;
    QTest::newRow("areas of eight regions") << 6 << 8 << false << false << 0;
    // Lines too long for the parameter column wrap, and a row of them is taller than counted
    // by its lines.
    QTest::newRow("parameters that wrap") << 12 << 2 << true << false << 0;
    QTest::newRow("parameters that wrap, three regions") << 12 << 3 << true << false << 0;
    QTest::newRow("parameters that wrap, variable area") << 12 << 2 << true << true << 0;
}

// The area pages are the record of what each area holds: a row must end above its page's foot,
// or what is left of it is printed under the next page's heading, over the rows there.
void ReportsTest::areaRowsKeepToTheirPages()
{
    QFETCH(int, areaCount);
    QFETCH(int, regions);
    QFETCH(bool, longTitles);
    QFETCH(bool, variable);
    QFETCH(int, hideEvery);

    ReportProject project;
    QVERIFY(project.connect());
    QString regionValues;
    if (longTitles) {
        QJsonArray model;
        for (int parameter = 0; parameter < 6; ++parameter) {
            const QString title = QStringLiteral(
                                      "Hysteresis near / far of the field %1 of this region of "
                                      "the detection area")
                                      .arg(parameter);
            model.append(QJsonObject{
                {"name", QStringLiteral("P%1").arg(parameter)},
                {"widget_type", "spinbox"},
                {"title", QJsonObject{{"en", title}, {"ja", title}}},
                {"default_value", 0},
                {"values", QJsonArray{QJsonObject{{"min", 0}}, QJsonObject{{"max", 5000}}}}});
            regionValues += QStringLiteral(":P%1=1000").arg(parameter);
        }
        project.areas.setRegionParametersModel(model);
    }
    project.areas.setVariableAreaMode(variable);
    project.areas.setItemCount(areaCount);
    project.areas.setRegionCount(regions);
    for (int row = 0; row < areaCount; ++row) {
        QString text = QStringLiteral("Area=%1|Sensitivity=1|Delay=%2").arg(row).arg(row * 10);
        for (int region = 0; region < regions; ++region) {
            text += QStringLiteral(
                        "\nType=3:Id=%1:OnDelay=%2:Hysteresis=40%3:Points=-500,1000|"
                        "-1500,1000|-1000,2000")
                        .arg(region)
                        .arg(300 + region)
                        .arg(regionValues);
        }
        project.areas.setLocalContent(row, text);
        project.areas.setAreaHidden(row, hideEvery > 0 && row % hideEvery == 1);
    }
    PdfProjectManager pdf;
    pdf.setSensor(&project.device());
    pdf.setAreaModel(&project.areas);
    pdf.setSettingModel(&project.settings);
    pdf.setAreaInputMapModel(&project.map);
    pdf.setSupportAreaInputMap(true);
    const QString path = m_dir.filePath("rows.pdf");
    QCOMPARE(pdf.write(path), ProjectManager::NoError);

    // The page's margins, in points of the A4 page, hold no word: a row that ran past a page's
    // foot goes on at the very top of the next page.
    constexpr qreal kMargin = 25;
    constexpr qreal kPageHeight = 842;
    const QList<QList<PdfProbe::Word>> pages = PdfProbe::words(path);
    QVERIFY(pages.size() > 4);
    for (int page = 0; page < pages.size(); ++page) {
        const QString clash = PdfProbe::overprinted(pages.at(page));
        QVERIFY2(clash.isEmpty(),
                 qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(clash)));
        for (const PdfProbe::Word& word : pages.at(page)) {
            QVERIFY2(word.box.top() >= kMargin && word.box.bottom() <= kPageHeight - kMargin,
                     qPrintable(QStringLiteral("page %1: %2 at %3")
                                    .arg(page + 1)
                                    .arg(word.text)
                                    .arg(word.box.top())));
        }
    }
}

void ReportsTest::areaPageBreaks_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<bool>("global");
    QTest::addColumn<bool>("sections");
    QTest::addColumn<bool>("variable");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("breaks");

    QTest::newRow("project, three a page")
        << Copy::Edited << false << false << false << QList<int>{} << QList<int>{2, 5, 8, 11};
    QTest::newRow("project, parameters per area")
        << Copy::Edited << true << false << false << QList<int>{} << QList<int>{3, 7, 11};
    QTest::newRow("project, sections")
        << Copy::Edited << false << true << false << QList<int>{} << QList<int>{1, 3, 5, 7, 9, 11};
    QTest::newRow("project, variable area")
        << Copy::Edited << false << false << true << QList<int>{} << QList<int>{1, 3, 5, 7, 9, 11};
    QTest::newRow("sensor, parameters per area still three a page")
        << Copy::Sensor << true << false << false << QList<int>{} << QList<int>{2, 5, 8, 11};
    QTest::newRow("sensor ignores sections")
        << Copy::Sensor << false << true << false << QList<int>{} << QList<int>{2, 5, 8, 11};
    QTest::newRow("sensor, variable area")
        << Copy::Sensor << false << false << true << QList<int>{} << QList<int>{1, 3, 5, 7, 9, 11};
    // A break due on a hidden row used to vanish and let the page overflow.
    QTest::newRow("hidden row under a break")
        << Copy::Edited << false << false << false << QList<int>{2} << QList<int>{2, 5, 8, 11};
}

void ReportsTest::areaPageBreaks()
{
    QFETCH(Copy, copy);
    QFETCH(bool, global);
    QFETCH(bool, sections);
    QFETCH(bool, variable);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, breaks);

    ReportProject project;
    project.areas.setLocalParameterGlobal(global);
    project.areas.setSectionsSupport(sections);
    project.areas.setVariableAreaMode(variable);
    project.fillAreas(12 + hidden.size());
    for (int row : qAsConst(hidden)) {
        project.areas.setAreaHidden(row, true);
    }
    ReportBuilder builder(copy);
    const QVariantList rows = builder.areaRows(sourcesOf(project));
    QCOMPARE(rows.size(), 12);
    QCOMPARE(breakRows(rows), breaks);
    for (const QVariant& row : rows) {
        QCOMPARE(row.toHash().value("is-global").toBool(), copy == Copy::Edited && global);
    }
    // Hidden rows leave no row, and the ids tell which rows are printed.
    const QString thirdId = rows.at(2).toHash().value("area-index").toString();
    QCOMPARE(thirdId, hidden.contains(2) ? QString("3") : QString("2"));
}

void ReportsTest::areaInputMapRows_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<int>("firstArea");

    QTest::newRow("project shows the edited map") << Copy::Edited << 7;
    QTest::newRow("sensor shows its own map") << Copy::Sensor << 3;
}

void ReportsTest::areaInputMapRows()
{
    QFETCH(Copy, copy);
    QFETCH(int, firstArea);

    ReportProject project;
    project.map.local.fill(7, 13);
    project.map.remote.fill(3, 13);
    ReportBuilder builder(copy);
    const QVariantList rows = builder.areaInputMapRows(sourcesOf(project));
    QCOMPARE(rows.size(), 13);
    QCOMPARE(breakRows(rows), (QList<int>{6, 12}));
    QVERIFY(!rows.at(0).toHash().contains("area-break"));
    const QVariantHash first = rows.at(0).toHash();
    QCOMPARE(first.value("input-index").toString(), QString("Input 0"));
    QCOMPARE(first.value("area-index").toString(), QString("Area %1").arg(firstArea));
    QCOMPARE(first.value("area-preview").toString(), QString("area://area_%1.png").arg(firstArea));

    // Two pages: the second opens with its title block and holds the seventh input on.
    const QString page = builder.areaInputMapPage(sourcesOf(project));
    QCOMPARE(page.count("<div class=\"page\">"), 3);
    QCOMPARE(page.count("<div class=\"page-title\">Area input mapping settings</div>"), 2);
    QVERIFY(page.indexOf("Input 6") > page.indexOf("page-title"));
}

void ReportsTest::settingRowsFollowTheCopy()
{
    ReportProject project;
    QVERIFY(project.connect());
    SettingsDialog& settings = project.settings;
    const SettingsContainerWidget::Records records = settings.page()->records();
    QVERIFY(records.size() > 3);
    records.at(1)->setActive(false);
    int active = 0;
    for (const auto& record : records) {
        active += record->active() ? 1 : 0;
    }
    QVERIFY(active > 0 && active < records.size());
    records.at(0)->setLocalValue(QStringLiteral("EDITED"));

    ReportBuilder edited(Copy::Edited);
    const QVariantList editedRows = edited.settingRows(sourcesOf(project));
    QCOMPARE(editedRows.size(), active);
    QCOMPARE(editedRows.at(0).toHash().value("param-value").toString(), QString("EDITED"));
    QCOMPARE(editedRows.at(0).toHash().value("param-name").toString(), settings.settingTitle(0));
    // The address row used to print without a name.
    for (const QVariant& row : editedRows) {
        QVERIFY2(!row.toHash().value("param-name").toString().isEmpty(),
                 qPrintable(row.toHash().value("param-value").toString()));
    }

    ReportBuilder sensor(Copy::Sensor);
    const QVariantList sensorRows = sensor.settingRows(sourcesOf(project));
    QCOMPARE(sensorRows.size(), records.size());
    QCOMPARE(sensorRows.at(0).toHash().value("param-value").toString(),
             settings.settingRemoteText(0));
    QVERIFY(settings.settingRemoteText(0) != "EDITED");
}

void ReportsTest::areaParametersByRegion_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QStringList>("regionNames");
    QTest::addColumn<int>("areaParameters");

    QTest::newRow("per region")
        << "Area=4|Sensitivity=1\nType=2:Id=0:Points=500,2000|500,1000|-500,1000\n"
           "Type=3:Id=1:Points=-500,1000|-1500,1000|-1000,2000"
        << false << QStringList{"Out 1", "Out 2"} << 2;
    QTest::newRow("parameters for the whole area")
        << "Area=4|Sensitivity=1\nType=2:Id=0:OnDelay=5:Points=500,2000|500,1000|-500,1000\n"
           "Type=3:Id=1:Points=-500,1000|-1500,1000|-1000,2000"
        << true << QStringList{QString()} << 2;
    // The first region of an area without regions was taken although it did not exist.
    QTest::newRow("whole area without regions")
        << "Area=4|Sensitivity=1" << true << QStringList{} << 2;
}

void ReportsTest::areaParametersByRegion()
{
    QFETCH(QString, area);
    QFETCH(bool, global);
    QFETCH(QStringList, regionNames);
    QFETCH(int, areaParameters);

    ReportProject project;
    project.areas.setLocalParameterGlobal(global);
    project.fillAreas(5);
    project.areas.setLocalContent(4, area);
    QSharedPointer<AreaObject> local = project.areas.localArea(4);
    local->setGlobalParams(global);
    if (!area.contains("Type")) {
        local->setRegionCount(0);
        QVERIFY(local->isEmpty());
    }

    ReportBuilder builder(Copy::Edited);
    const QVariantList params = builder.areaParams(sourcesOf(project), 4);
    QVERIFY(!params.isEmpty());
    const QVariantList areaRows = params.at(0).toHash().value("area-param").toList();
    QCOMPARE(areaRows.size(), areaParameters);
    QCOMPARE(areaRows.at(0).toHash().value("param-name").toString().trimmed(),
             QString("Detection mode"));
    QCOMPARE(areaRows.at(0).toHash().value("param-value").toString(), QString("1"));

    const QVariantList regions = params.mid(1);
    QCOMPARE(regions.size(), regionNames.size());
    for (int i = 0; i < regions.size(); ++i) {
        const QVariantHash region = regions.at(i).toHash();
        QCOMPARE(region.contains("region-name"), !global);
        QCOMPARE(region.value("region-name").toString(), regionNames.at(i));
        QCOMPARE(region.value("region-params").toList().size(), 2);
    }

    // Area 0 prints its number: as a number it would print nothing.
    project.areas.setLocalParameterGlobal(false);
    const QVariantList rows = builder.areaRows(sourcesOf(project));
    QCOMPARE(rows.at(0).toHash().value("area-index").toString(), QString("0"));
    QVERIFY(builder.areasPage(sourcesOf(project))
                .contains("<td align=\"center\" valign=\"middle\">0</td>"));
}

void ReportsTest::sensorInformationRowsKeepTheirOrder()
{
    ReportProject project;
    ReportBuilder builder(Copy::Sensor);
    const QVariantList rows = builder.sensorInfoRows(sourcesOf(project));
    QStringList names;
    QStringList values;
    for (const QVariant& row : rows) {
        names.append(row.toHash().value("param-name").toString());
        values.append(row.toHash().value("param-value").toString());
    }
    QCOMPARE(names,
             (QStringList{"Product Name", "Serial Number", "Firmware Version", "Sensor Status"}));
    QCOMPARE(values, (QStringList{"Not set", "Not set", "Not set", "unknown_status"}));

    // The identity is text from the sensor: escaped on this page, never live markup.
    project.device().loadInformation("product_name,5=<b>ZX</b> &amp; co");
    const QString page = builder.sensorInfoPage(sourcesOf(project));
    QVERIFY(page.contains("<td>&lt;b&gt;ZX&lt;/b&gt; &amp;amp; co</td>"));
}

void ReportsTest::parameterTitlesNeverPrintEmpty()
{
    ReportProject project;
    project.fillAreas(2);
    ReportBuilder builder(Copy::Edited);
    const QLocale previous;
    const QList<QPair<QLocale, QString>> cases{
        {QLocale(QLocale::Japanese, QLocale::Japan), QString::fromUtf8("検出モード")},
        {QLocale::c(), "Detection mode"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "Detection mode"}};
    for (const auto& entry : cases) {
        QLocale::setDefault(entry.first);
        const QVariantList params = builder.areaParams(sourcesOf(project), 1);
        const QVariantHash first =
            params.at(0).toHash().value("area-param").toList().at(0).toHash();
        QCOMPARE(first.value("param-name").toString().trimmed(), entry.second);
    }
    QLocale::setDefault(previous);
}

void ReportsTest::picturesOfEveryRow()
{
    ReportProject project;
    project.fillAreas(4);
    project.areas.setAreaHidden(2, true);
    ReportBuilder builder(Copy::Edited);
    const QHash<QString, QImage> images = builder.reportImages(sourcesOf(project));
    QCOMPARE(images.size(), 5);
    QCOMPARE(images.value("sensor://model.png").width(), 200);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(images.value(QString("area://area_%0.png").arg(row)).size(), QSize(500, 500));
    }
}

void ReportsTest::missingSourcesWriteNothing()
{
    ReportProject project;
    project.fillAreas(2);
    const QString path = m_dir.filePath("missing.pdf");

    PdfProjectManager pdf;
    pdf.setSensor(&project.device());
    pdf.setAreaModel(&project.areas);
    pdf.setSettingModel(&project.settings);
    QCOMPARE(pdf.write(path), ProjectManager::FileAccessError);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(pdf.extensions(), QStringList{"pdf"});

    MonitorReportWidget monitor;
    monitor.setSensor(&project.device());
    monitor.setAreaModel(&project.areas);
    monitor.setSettingModel(&project.settings);
    QVERIFY(!monitor.saveReport(path));
    QVERIFY(!QFile::exists(path));

    // A panel that goes away counts as missing.
    {
        FakeMapPanel gone;
        monitor.setAreaInputMapModel(&gone);
    }
    QVERIFY(!monitor.saveReport(path));
    QVERIFY(!QFile::exists(path));
}

void ReportsTest::missingPrintingLibrary_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("absent") << QByteArray() << QStringLiteral("was not found in");
    QTest::newRow("not a library")
        << QByteArray("%PDF-1.4\n") << QStringLiteral("could not be loaded");
}

// Without its printing library the report is not printed, the reason names the library and
// where it was looked for, and a report already under the name stays as it was.
void ReportsTest::missingPrintingLibrary()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!file.isEmpty()) {
        QFile library(folder.filePath(QStringLiteral("libskarnel_webprint.so")));
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write(file);
    }
    QString error;
    std::unique_ptr<ReportPrinter> printer = loadReportPrinter({folder.path()}, &error);
    QVERIFY(!printer);
    QVERIFY2(error.contains(QStringLiteral("libskarnel_webprint.so")) && error.contains(reason) &&
                 error.contains(folder.path()),
             qPrintable(error));

    ReportProject project;
    project.fillAreas(2);
    const QString path = m_dir.filePath(QStringLiteral("kept.pdf"));
    const QByteArray earlier("%PDF-1.4 an earlier report\n%%EOF\n");
    {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(earlier);
    }
    ReportBuilder builder(Copy::Edited);
    QVERIFY(!builder.generateReport(printer.get(), sourcesOf(project), path));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), earlier);
}

void ReportsTest::printsBothReportsOfTheEmulatedProject()
{
    ReportProject project;
    QVERIFY(project.connect());
    project.fillAreas(8);
    project.areas.setAreaHidden(7, true);
    project.map.local = {1, 2, 3, 4, 5, 6, 1};
    project.map.remote = {6, 5, 4, 3, 2, 1, 6};
    project.settings.page()->records().at(0)->setLocalValue(QStringLiteral("EDITED"));
    const QString keep = qEnvironmentVariable("SKARNEL_REPORT_PAGES");

    PdfProjectManager pdf;
    pdf.setSensor(&project.device());
    pdf.setAreaModel(&project.areas);
    pdf.setSettingModel(&project.settings);
    pdf.setAreaInputMapModel(&project.map);
    pdf.setSupportAreaInputMap(true);
    pdf.setApplicationRevision("3335");
    const QString projectPath = m_dir.filePath("project.pdf");
    QCOMPARE(pdf.write(projectPath), ProjectManager::NoError);

    MonitorReportWidget monitor;
    monitor.setSensor(&project.device());
    monitor.setAreaModel(&project.areas);
    monitor.setSettingModel(&project.settings);
    monitor.setAreaInputMapModel(&project.map);
    monitor.setSupportAreaInputMap(true);
    monitor.setApplicationRevision("3335");
    const QString sensorPath = m_dir.filePath("sensor.pdf");
    QVERIFY(monitor.saveReport(sensorPath));

    // Project: front, settings, map (two pages of six and one input), areas (two under the
    // heading, then three a page: 7 shown rows), memo.
    const QString projectText = PdfProbe::text(projectPath);
    QCOMPARE(PdfProbe::pageCount(projectPath), 1 + 1 + 2 + 3 + 1);
    for (const char* expected :
         {"Project Settings Report", "ZX-EMU-40", "Ver.3.4.1 Rev.3335", "1. Parameter settings",
          "EDITED", "Ethernet", "IP address: 192.168.0.10", "2. Area input mapping settings",
          "Input 6", "Area 6", "3. Area settings", "Detection mode: 1", "Out 2", "On delay: 300",
          "Memo"}) {
        QVERIFY2(projectText.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!projectText.contains("Sensor information"));
    QVERIFY(!projectText.contains("On delay: 100"));

    const QString sensorText = PdfProbe::text(sensorPath);
    QCOMPARE(PdfProbe::pageCount(sensorPath), 1 + 1 + 1 + 2 + 3 + 1);
    for (const char* expected : {"Sensor Settings Report", "1. Sensor information", "40000001",
                                 "2.0.0", "2. Parameter settings", "3. Area input mapping settings",
                                 "4. Area settings", "On delay: 100", "Memo"}) {
        QVERIFY2(sensorText.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!sensorText.contains("EDITED"));

    // Every page is printed, and the area pictures are on the area pages.
    const QList<QImage> pages = PdfProbe::pages(projectPath, 40, keep);
    QCOMPARE(pages.size(), 8);
    for (const QImage& page : pages) {
        QVERIFY(!page.isNull());
    }
    if (!keep.isEmpty()) {
        PdfProbe::pages(sensorPath, 40, keep + "/sensor");
    }
}

void ReportsTest::exportsThroughTheFileManager()
{
    ReportProject project;
    project.fillAreas(3);
    FileAreaManager manager;
    ScriptedUserDialogs dialogs;
    manager.setDialogs(&dialogs);
    manager.setSensor(&project.device());
    manager.setAreaModel(&project.areas);
    manager.setSettingModel(&project.settings);
    manager.setAreaInputMapModel(&project.map);
    const QString path = m_dir.filePath("Exported.PDF");
    QVERIFY(manager.exportProject(path));
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(dialogs.requests().last().text, QString("Project is exported successfully."));
    QVERIFY(PdfProbe::text(path).contains("Project Settings Report"));
    QVERIFY(!manager.saveProject(m_dir.filePath("saved.pdf")));
    QVERIFY(!QFile::exists(m_dir.filePath("saved.pdf")));
}

QTEST_MAIN(ReportsTest)
#include "tst_reports.moc"
