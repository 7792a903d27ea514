#include "storage/monitorreportwidget.h"

#include "areas/areatablemodel.h"
#include "framework/sensorimage.h"
#include "framework/settingsdialog.h"
#include "platform/loadablelibrary.h"
#include "sensor/kivdevice.h"
#include "storage/reportprinterloader.h"

MonitorReportWidget::MonitorReportWidget(QWidget* parent)
    : QWidget(parent)
    , m_libraryFolders(LoadableLibrary::programFolders())
{}

MonitorReportWidget::~MonitorReportWidget() = default;

ReportPrinter* MonitorReportWidget::printer()
{
    m_printerError.clear();
    return reportPrinter(m_printer, m_libraryFolders, &m_printerError);
}

void MonitorReportWidget::setLibraryFolders(const QStringList& folders)
{
    m_libraryFolders = folders;
}

void MonitorReportWidget::setSensor(KivDevice* sensor)
{
    m_sensor = sensor;
}

void MonitorReportWidget::setAreaModel(AreaTableModel* model)
{
    m_areas = model;
}

void MonitorReportWidget::setSettingModel(SettingsDialog* model)
{
    m_settings = model;
}

void MonitorReportWidget::setAreaInputMapModel(AreaInputMapContent* model)
{
    m_areaInputMap = AreaInputMapPointer(model);
}

void MonitorReportWidget::setSensorImages(const QHash<QString, QString>& images)
{
    m_sensorImages = images;
}

void MonitorReportWidget::setSupportAreaInputMap(bool support)
{
    m_supportAreaInputMap = support;
}

void MonitorReportWidget::setApplicationRevision(const QString& revision)
{
    m_applicationRevision = revision;
}

ReportSources MonitorReportWidget::sources() const
{
    ReportSources sources;
    sources.sensor = m_sensor.data();
    sources.areas = m_areas.data();
    sources.settings = m_settings.data();
    sources.areaInputMap = m_areaInputMap ? m_areaInputMap->mapTableModel() : nullptr;
    const QHash<QString, QString> images = m_sensorImages;
    sources.sensorImage = [images](const QString& product) { return sensorImage(images, product); };
    sources.supportAreaInputMap = m_supportAreaInputMap;
    sources.applicationRevision = m_applicationRevision;
    sources.readTime = m_readTime;
    return sources;
}

bool MonitorReportWidget::saveReport(const QString& path)
{
    m_printerError.clear();
    if (!m_sensor || !m_areas || !m_settings || !m_areaInputMap) {
        return false;
    }
    return m_builder.generateReport(printer(), sources(), path);
}
