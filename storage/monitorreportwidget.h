#ifndef MONITORREPORTWIDGET_H
#define MONITORREPORTWIDGET_H

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "storage/areainputmapcontent.h"
#include "storage/reportbuilder.h"
#include "storage/reportprinter.h"

class AreaTableModel;
class KivDevice;
class SettingsDialog;

/// Writes the sensor settings report: what the connected sensor holds (its identity, the
/// settings read from it, its area input map and its areas) printed to a PDF file, with the time
/// they were read. Never shown.
class MonitorReportWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MonitorReportWidget(QWidget* parent = nullptr);
    ~MonitorReportWidget() override;

    void setSensor(KivDevice* sensor);
    void setAreaModel(AreaTableModel* model);
    void setSettingModel(SettingsDialog* model);
    void setAreaInputMapModel(AreaInputMapContent* model);
    void setSensorImages(const QHash<QString, QString>& images);
    void setSupportAreaInputMap(bool support);
    void setApplicationRevision(const QString& revision);
    /// When the sources were last read from the sensor: the report prints it.
    void setReadTime(const QDateTime& time) { m_readTime = time; }

    /// True when every source is set and the PDF file was written.
    bool saveReport(const QString& path);
    /// Why the last saveReport could not load the printing library: it names the library and
    /// where it was looked for, or why it did not load. Empty when the library was there.
    QString printerError() const { return m_printerError; }
    /// Where the printing library is looked for; the program's own folders unless set.
    void setLibraryFolders(const QStringList& folders);

    /// Made on first use, from the printing library loaded then; null when it cannot be loaded.
    ReportPrinter* printer();
    ReportBuilder& builder() { return m_builder; }
    /// The sources as they stand; valid only while all four are set.
    ReportSources sources() const;

private:
    QPointer<KivDevice> m_sensor;
    QPointer<AreaTableModel> m_areas;
    QPointer<SettingsDialog> m_settings;
    AreaInputMapPointer m_areaInputMap;
    QHash<QString, QString> m_sensorImages;
    bool m_supportAreaInputMap = false;
    QString m_applicationRevision;
    QDateTime m_readTime;
    std::unique_ptr<ReportPrinter> m_printer;
    QStringList m_libraryFolders;
    QString m_printerError;
    ReportBuilder m_builder{ReportBuilder::Copy::Sensor};
};

#endif
