#ifndef REPORTBUILDER_H
#define REPORTBUILDER_H

#include <QHash>
#include <QImage>
#include <QSharedPointer>
#include <QString>
#include <QVariantHash>
#include <QVariantList>
#include <memory>

#include "storage/reportsources.h"

class AreaObject;
class AreaPreview;
class ReportPrinter;
class ParametersView;
class RegionObject;

/// Fills the report page templates for one of the two settings reports: the edited project
/// (the local copies and editor values) or the sensor's configuration (the remote copies and
/// the values read from the sensor, opened by a page of the sensor's identity).
class ReportBuilder
{
public:
    enum class Copy
    {
        /// The project settings report.
        Edited,
        /// The sensor settings report.
        Sensor
    };

    explicit ReportBuilder(Copy copy);
    ~ReportBuilder();
    ReportBuilder(const ReportBuilder&) = delete;
    ReportBuilder& operator=(const ReportBuilder&) = delete;

    Copy copy() const { return m_copy; }

    /// Builds the report and prints it to `path`; true when the PDF file was written.
    bool generateReport(ReportPrinter* printer, const ReportSources& sources, const QString& path);
    /// The whole document; the sources must all be set.
    QString reportHtml(const ReportSources& sources);
    /// The pictures the pages name: the sensor and every row of the area table.
    QHash<QString, QImage> reportImages(const ReportSources& sources) const;

    QString frontPage(const ReportSources& sources) const;
    QString sensorInfoPage(const ReportSources& sources) const;
    QString settingsPage(const ReportSources& sources) const;
    QString areaInputMapPage(const ReportSources& sources) const;
    QString areasPage(const ReportSources& sources);
    QString lastPage() const;

    QVariantHash frontValues(const ReportSources& sources) const;
    QVariantList sensorInfoRows(const ReportSources& sources) const;
    QVariantList settingRows(const ReportSources& sources) const;
    QVariantList areaInputMapRows(const ReportSources& sources) const;
    QVariantList areaRows(const ReportSources& sources);
    QVariantList areaParams(const ReportSources& sources, int row);
    QVariantList areaParameterRows(AreaObject* area, const QString& language);
    QVariantList regionParameterRows(RegionObject* region, const QString& language);

    /// How many areas a page holds at most after the first (which holds one less, under its
    /// heading); pages of tall rows hold fewer.
    int areasPerPage(const ReportSources& sources) const;
    /// The language of parameter titles: the default locale's, "en" when it names none.
    static QString parameterLanguage();
    /// The URL under which the picture of an area table row is served.
    static QString areaPictureUrl(int row);

private:
    enum class Text : int;

    QString text(Text which) const;
    QString templatePath(const QString& name) const;
    QSharedPointer<AreaObject> areaOf(const ReportSources& sources, int row) const;
    QSharedPointer<AreaPreview> previewOf(const ReportSources& sources, int row) const;
    bool isGlobal(const ReportSources& sources) const;
    static QVariantList parameterRows(ParametersView* view);

    const Copy m_copy;
    // Made when first needed and bound anew to every area and region; building a view's page
    // is the slow part, so they are kept between reports.
    std::unique_ptr<ParametersView> m_areaView;
    std::unique_ptr<ParametersView> m_regionView;
};

#endif
