#include "storage/reportbuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include "areas/areaobject.h"
#include "areas/areapreview.h"
#include "areas/areatablemodel.h"
#include "areas/regionobject.h"
#include "framework/frameworkresources.h"
#include "framework/parametersview.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "sensor/kivinformation.h"
#include "storage/areainputmaptable.h"
#include "storage/mustachemarkup.h"
#include "storage/rendertemplate.h"
#include "storage/reportprinter.h"

namespace {

const QString kSensorPictureUrl = QStringLiteral("sensor://model.png");
// The sensor picture is printed at its own size; area pictures are scaled down by the pages.
constexpr int kSensorPictureWidth = 200;
const QSize kAreaPictureSize(500, 500);

// How tall an area row prints, in points of the A4 page, as measured on printed reports: the
// rows of a page must end above its foot, or what is left of the last one runs under the next
// page's heading. A row is at least as tall as its picture; each parameter of the area has a
// panel of its own, each region a panel with a heading and a line a parameter.
constexpr int kRowRoom = 40;
constexpr int kPictureRow = 140;
constexpr int kPanelRoom = 22;
constexpr int kRegionRoom = 28;
constexpr int kLine = 11;
// The room for rows on the first page, under the chapter's heading, and on the pages after.
constexpr int kFirstPageRoom = 690;
constexpr int kPageRoom = 730;
// A parameter too long for its column wraps onto more lines. The column holds some 38 letters of
// the report's type, a Japanese letter taking the room of two; it widens over the picture's
// when its lines are long, so counting fewer letters a line errs on the side of more lines.
constexpr int kLineLetters = 36;
constexpr ushort kFirstWideLetter = 0x2E80;

int printedLines(const QVariant& entry)
{
    const QVariantHash row = entry.toHash();
    const QString text = row.value(QStringLiteral("param-name")).toString() + QStringLiteral(": ") +
                         row.value(QStringLiteral("param-value")).toString();
    int letters = 0;
    for (const QChar letter : text) {
        letters += letter.unicode() >= kFirstWideLetter ? 2 : 1;
    }
    return qMax(1, (letters + kLineLetters - 1) / kLineLetters);
}

int printedHeight(const QVariantList& params)
{
    int height = kRowRoom;
    for (const QVariant& entry : params) {
        const QVariantHash panel = entry.toHash();
        // A panel an area parameter, of one line unless it wraps.
        for (const QVariant& row : panel.value(QStringLiteral("area-param")).toList()) {
            height += kPanelRoom + (printedLines(row) - 1) * kLine;
        }
        if (panel.contains(QStringLiteral("region-name"))) {
            height += kRegionRoom;
        }
        for (const QVariant& row : panel.value(QStringLiteral("region-params")).toList()) {
            height += printedLines(row) * kLine;
        }
    }
    return qMax(height, kPictureRow);
}

}  // namespace

ReportBuilder::ReportBuilder(Copy copy)
    : m_copy(copy)
{}

ReportBuilder::~ReportBuilder() = default;

enum class ReportBuilder::Text : int
{
    ReportTitle,
    SensorInformation,
    ProductName,
    SerialNumber,
    FirmwareVersion,
    SensorStatus,
    ReadFromSensor,
    ParameterSettings,
    ParameterName,
    ParameterValue,
    AreaInputMappingSettings,
    InputNumber,
    AreaNumber,
    Preview,
    InputNumbered,
    AreaNumbered,
    AreaSettings,
    Number,
    Parameters,
    Memo
};

namespace {

// Each report text under the translation context of each report that shows it, where lupdate
// finds it; null where a report has no such text.
struct MarkedText
{
    const char* edited;
    const char* sensor;
};

// In the order of ReportBuilder::Text; lupdate reads the texts only where they stand as
// literals inside the markers.
const MarkedText kTexts[] = {
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Project Settings Report"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Sensor Settings Report")},
    {nullptr, QT_TRANSLATE_NOOP("MonitorReportWidget", "Sensor information")},
    {nullptr, QT_TRANSLATE_NOOP("MonitorReportWidget", "Product Name")},
    {nullptr, QT_TRANSLATE_NOOP("MonitorReportWidget", "Serial Number")},
    {nullptr, QT_TRANSLATE_NOOP("MonitorReportWidget", "Firmware Version")},
    {nullptr, QT_TRANSLATE_NOOP("MonitorReportWidget", "Sensor Status")},
    {nullptr, QT_TRANSLATE_NOOP("MonitorReportWidget", "Read from the sensor")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Parameter settings"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Parameter settings")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Parameter name"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Parameter name")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Parameter value"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Parameter value")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Area input mapping settings"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Area input mapping settings")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Input number"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Input number")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Area number"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Area number")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Preview"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Preview")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Input %1"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Input %1")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Area %1"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Area %1")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Area settings"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Area settings")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "No."),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "No.")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Parameters"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Parameters")},
    {QT_TRANSLATE_NOOP("PdfProjectManager", "Memo"),
     QT_TRANSLATE_NOOP("MonitorReportWidget", "Memo")},
};

// The settings page restores entities in its values before the page reads them as HTML. A
// value comes from a profile, a project or the sensor and must print as text, never act as
// markup, so it arrives escaped twice; an entity in it still prints as its character. The one
// markup kept is the line break with which the settings page itself joins the lines of a
// value of several lines (addresses).
QString entityRestoredText(const QString& value)
{
    const QString lineBreak = QStringLiteral("<br />");
    QStringList lines = value.split(lineBreak);
    for (QString& line : lines) {
        line = Mustache::escapeMarkup(Mustache::escapeMarkup(Mustache::unescapeMarkup(line)));
    }
    return lines.join(lineBreak);
}

}  // namespace

QString ReportBuilder::text(Text which) const
{
    const MarkedText& marked = kTexts[int(which)];
    if (m_copy == Copy::Edited && marked.edited) {
        return QCoreApplication::translate("PdfProjectManager", marked.edited);
    }
    return QCoreApplication::translate("MonitorReportWidget", marked.sensor);
}

QString ReportBuilder::templatePath(const QString& name) const
{
    const QString collection = m_copy == Copy::Edited ? QStringLiteral(":/FileAreaManager/")
                                                      : QStringLiteral(":/MonitorReportWidget/");
    return collection + QStringLiteral("templates/") + name;
}

QString ReportBuilder::areaPictureUrl(int row)
{
    return QStringLiteral("area://area_%0.png").arg(row);
}

QString ReportBuilder::parameterLanguage()
{
    const QString name = QLocale().name();
    const int cut = name.lastIndexOf(QLatin1Char('_'));
    // The "C" locale names no language; its parameter titles would all print empty.
    return cut <= 0 ? QStringLiteral("en") : name.left(cut);
}

QString ReportBuilder::reportHtml(const ReportSources& sources)
{
    QStringList pages{frontPage(sources)};
    if (m_copy == Copy::Sensor) {
        pages.append(sensorInfoPage(sources));
    }
    pages.append(settingsPage(sources));
    if (sources.supportAreaInputMap) {
        pages.append(areaInputMapPage(sources));
    }
    if (sources.areas->rowCount() > 0) {
        pages.append(areasPage(sources));
    }
    pages.append(lastPage());
    return renderTemplate(templatePath(QStringLiteral("index_tpl")),
                          {{QStringLiteral("body"), pages.join(QLatin1Char('\n'))}});
}

QHash<QString, QImage> ReportBuilder::reportImages(const ReportSources& sources) const
{
    initFrameworkResources();
    QHash<QString, QImage> images;
    const QString model = QString::fromUtf8(sources.sensor->getInformation(false)->productName());
    const QImage sensor(sources.sensorImage(model));
    images.insert(kSensorPictureUrl,
                  sensor.isNull()
                      ? sensor
                      : sensor.scaledToWidth(kSensorPictureWidth, Qt::FastTransformation));
    // Hidden rows too: the area input map may name any area.
    for (int row = 0; row < sources.areas->rowCount(); ++row) {
        const QSharedPointer<AreaPreview> preview = previewOf(sources, row);
        images.insert(areaPictureUrl(row), preview ? preview->image(kAreaPictureSize) : QImage());
    }
    return images;
}

QVariantHash ReportBuilder::frontValues(const ReportSources& sources) const
{
    return {{QStringLiteral("title"), text(Text::ReportTitle)},
            {QStringLiteral("model"), sources.sensor->getInformation(false)->productName()},
            {QStringLiteral("model-image"), kSensorPictureUrl},
            {QStringLiteral("date"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("applicationVersion"),
             QStringLiteral("Ver.%0 Rev.%1")
                 .arg(QCoreApplication::applicationVersion(), sources.applicationRevision)}};
}

QString ReportBuilder::frontPage(const ReportSources& sources) const
{
    return renderTemplate(templatePath(QStringLiteral("frontPage_tpl")), frontValues(sources));
}

QVariantList ReportBuilder::sensorInfoRows(const ReportSources& sources) const
{
    const KivInformation* information = sources.sensor->getInformation(false);
    const auto row = [](const QString& name, const QByteArray& value) {
        return QVariantHash{{QStringLiteral("param-name"), name},
                            {QStringLiteral("param-value"), value}};
    };
    QVariantList rows{row(text(Text::ProductName), information->productName()),
                      row(text(Text::SerialNumber), information->serialNumber()),
                      row(text(Text::FirmwareVersion), information->firmwareVersion()),
                      row(text(Text::SensorStatus), information->sensorStatus())};
    // A record of what the sensor holds says when it was taken from the sensor.
    if (sources.readTime.isValid()) {
        rows.append(row(text(Text::ReadFromSensor),
                        sources.readTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()));
    }
    return rows;
}

QString ReportBuilder::sensorInfoPage(const ReportSources& sources) const
{
    return renderTemplate(templatePath(QStringLiteral("sensorInfoPage_tpl")),
                          {{QStringLiteral("title"), text(Text::SensorInformation)},
                           {QStringLiteral("name-title"), text(Text::ParameterName)},
                           {QStringLiteral("value-title"), text(Text::ParameterValue)},
                           {QStringLiteral("params"), sensorInfoRows(sources)}});
}

QVariantList ReportBuilder::settingRows(const ReportSources& sources) const
{
    SettingsDialog* settings = sources.settings;
    const SettingsContainerWidget::Records records = settings->page()->records();
    QVariantList rows;
    for (int i = 0; i < settings->settingCount(); ++i) {
        // The project shows what will be written; the sensor shows everything it holds.
        if (m_copy == Copy::Edited && !records.value(i)->active()) {
            continue;
        }
        const QString value =
            m_copy == Copy::Edited ? settings->settingText(i) : settings->settingRemoteText(i);
        rows.append(QVariantHash{{QStringLiteral("param-name"), settings->settingTitle(i)},
                                 {QStringLiteral("param-value"), entityRestoredText(value)}});
    }
    return rows;
}

QString ReportBuilder::settingsPage(const ReportSources& sources) const
{
    return renderTemplate(templatePath(QStringLiteral("settingsPage_tpl")),
                          {{QStringLiteral("title"), text(Text::ParameterSettings)},
                           {QStringLiteral("name-title"), text(Text::ParameterName)},
                           {QStringLiteral("value-title"), text(Text::ParameterValue)},
                           {QStringLiteral("params"), settingRows(sources)}});
}

QVariantList ReportBuilder::areaInputMapRows(const ReportSources& sources) const
{
    // Six inputs to a page, each with its area's picture.
    constexpr int kInputsPerPage = 6;
    QVariantList rows;
    const AreaInputMapTable* map = sources.areaInputMap;
    const int count = map ? map->count() : 0;
    for (int input = 0; input < count; ++input) {
        const int area = m_copy == Copy::Edited ? map->localArea(input) : map->remoteArea(input);
        QVariantHash row{{QStringLiteral("input-index"), text(Text::InputNumbered).arg(input)},
                         {QStringLiteral("area-index"), text(Text::AreaNumbered).arg(area)},
                         {QStringLiteral("area-preview"), areaPictureUrl(area)}};
        if (input > 0) {
            row.insert(QStringLiteral("area-break"), input % kInputsPerPage == 0);
        }
        rows.append(row);
    }
    return rows;
}

QString ReportBuilder::areaInputMapPage(const ReportSources& sources) const
{
    return renderTemplate(templatePath(QStringLiteral("areaInputMapPage_tpl")),
                          {{QStringLiteral("title"), text(Text::AreaInputMappingSettings)},
                           {QStringLiteral("input-title"), text(Text::InputNumber)},
                           {QStringLiteral("area-title"), text(Text::AreaNumber)},
                           {QStringLiteral("image-title"), text(Text::Preview)},
                           {QStringLiteral("params"), areaInputMapRows(sources)}});
}

int ReportBuilder::areasPerPage(const ReportSources& sources) const
{
    const AreaTableModel* areas = sources.areas;
    if (isGlobal(sources)) {
        return 4;
    }
    if (areas->variableAreaMode() || (m_copy == Copy::Edited && areas->sectionsSupport())) {
        return 2;
    }
    return 3;
}

bool ReportBuilder::isGlobal(const ReportSources& sources) const
{
    return m_copy == Copy::Edited ? sources.areas->localParameterGlobal()
                                  : sources.areas->isFourAreaGrouping();
}

QVariantList ReportBuilder::areaRows(const ReportSources& sources)
{
    const int perPage = areasPerPage(sources);
    // Pages are counted in printed rows: a break that fell on a hidden row would be lost and
    // its page would overflow. A page takes its count of rows, or fewer where they are tall.
    int onPage = 0;
    int pageRows = perPage - 1;
    int room = kFirstPageRoom;
    QVariantList rows;
    for (int row = 0; row < sources.areas->rowCount(); ++row) {
        if (sources.areas->isAreaHidden(row)) {
            continue;
        }
        const QVariantList params = areaParams(sources, row);
        const int height = printedHeight(params);
        const bool pageBreak = onPage > 0 && (onPage == pageRows || height > room);
        if (pageBreak) {
            onPage = 0;
            pageRows = perPage;
            room = kPageRoom;
        }
        ++onPage;
        room -= height;
        const QSharedPointer<AreaObject> area = areaOf(sources, row);
        // As text: the template engine prints nothing for the number 0, and area 0 exists.
        rows.append(QVariantHash{
            {QStringLiteral("area-break"), pageBreak},
            {QStringLiteral("area-index"), area ? QString::number(area->id()) : QString()},
            {QStringLiteral("area-preview"), areaPictureUrl(row)},
            {QStringLiteral("is-global"), isGlobal(sources)},
            {QStringLiteral("area-params"), params}});
    }
    return rows;
}

QString ReportBuilder::areasPage(const ReportSources& sources)
{
    return renderTemplate(templatePath(QStringLiteral("areasPage_tpl")),
                          {{QStringLiteral("title"), text(Text::AreaSettings)},
                           {QStringLiteral("index"), text(Text::Number)},
                           {QStringLiteral("preview"), text(Text::Preview)},
                           {QStringLiteral("parameters"), text(Text::Parameters)},
                           {QStringLiteral("areas"), areaRows(sources)}});
}

QVariantList ReportBuilder::areaParams(const ReportSources& sources, int row)
{
    const QString language = parameterLanguage();
    const QSharedPointer<AreaObject> area = areaOf(sources, row);
    QVariantList params;
    if (!area) {
        return params;
    }
    const QVariantList areaRows = areaParameterRows(area.data(), language);
    if (!areaRows.isEmpty()) {
        params.append(QVariantHash{{QStringLiteral("area-param"), areaRows}});
    }
    if (area->globalParams()) {
        // Every region carries the same parameters then; an area without regions has none.
        RegionObject* first =
            area->isEmpty() ? nullptr : qobject_cast<RegionObject*>(area->first().data());
        if (first) {
            params.append(QVariantHash{
                {QStringLiteral("region-params"), regionParameterRows(first, language)}});
        }
        return params;
    }
    for (const QSharedPointer<AbstractRegionObject>& base : qAsConst(*area)) {
        RegionObject* region = qobject_cast<RegionObject*>(base.data());
        if (!region) {
            continue;
        }
        params.append(
            QVariantHash{{QStringLiteral("region-name"), region->label()},
                         {QStringLiteral("region-params"), regionParameterRows(region, language)}});
    }
    return params;
}

QVariantList ReportBuilder::areaParameterRows(AreaObject* area, const QString& language)
{
    if (!area) {
        return {};
    }
    if (!m_areaView) {
        m_areaView = std::make_unique<ParametersView>();
    }
    m_areaView->setLanguage(language);
    m_areaView->setModel(area->parametersManager());
    return parameterRows(m_areaView.get());
}

QVariantList ReportBuilder::regionParameterRows(RegionObject* region, const QString& language)
{
    if (!region) {
        return {};
    }
    if (!m_regionView) {
        m_regionView = std::make_unique<ParametersView>();
    }
    m_regionView->setLanguage(language);
    m_regionView->setModel(region->parametersManager());
    return parameterRows(m_regionView.get());
}

QVariantList ReportBuilder::parameterRows(ParametersView* view)
{
    QVariantList rows;
    for (int i = 0; i < view->parameterCount(); ++i) {
        if (view->isParameterActive(i)) {
            rows.append(QVariantHash{{QStringLiteral("param-name"), view->parameterTitle(i)},
                                     {QStringLiteral("param-value"), view->parameterText(i)}});
        }
    }
    return rows;
}

QString ReportBuilder::lastPage() const
{
    return renderTemplate(templatePath(QStringLiteral("lastPage_tpl")),
                          {{QStringLiteral("title"), text(Text::Memo)}});
}

QSharedPointer<AreaObject> ReportBuilder::areaOf(const ReportSources& sources, int row) const
{
    return m_copy == Copy::Edited ? sources.areas->localArea(row) : sources.areas->remoteArea(row);
}

QSharedPointer<AreaPreview> ReportBuilder::previewOf(const ReportSources& sources, int row) const
{
    return m_copy == Copy::Edited ? sources.areas->localPreview(row)
                                  : sources.areas->remotePreview(row);
}

bool ReportBuilder::generateReport(ReportPrinter* printer, const ReportSources& sources,
                                   const QString& path)
{
    // Without a printer (its library could not be loaded) nothing is written, and the caller
    // hears so.
    if (!printer) {
        return false;
    }
    const QString html = reportHtml(sources);
    printer->setFilename(path);
    printer->setImages(reportImages(sources));
    return printer->generate(html);
}
