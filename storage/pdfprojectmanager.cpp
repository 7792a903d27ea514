#include "storage/pdfprojectmanager.h"

#include "platform/loadablelibrary.h"
#include "storage/reportprinterloader.h"

PdfProjectManager::PdfProjectManager(QWidget* parent)
    : ProjectManager(parent)
{}

PdfProjectManager::~PdfProjectManager() = default;

ReportPrinter* PdfProjectManager::printer()
{
    return reportPrinter(m_printer, LoadableLibrary::programFolders());
}

QString PdfProjectManager::description() const
{
    return tr("PDF file");
}

QStringList PdfProjectManager::extensions() const
{
    return {QStringLiteral("pdf")};
}

ReportSources PdfProjectManager::sources() const
{
    ReportSources sources;
    sources.sensor = sensor();
    sources.areas = areas();
    sources.settings = settings();
    sources.areaInputMap = areaInputMap() ? areaInputMap()->mapTableModel() : nullptr;
    sources.sensorImage = [this](const QString& product) { return sensorImage(product); };
    sources.supportAreaInputMap = supportAreaInputMap();
    sources.applicationRevision = applicationRevision();
    return sources;
}

ProjectManager::OperationError PdfProjectManager::write(const QString& path)
{
    const OperationError result = ProjectManager::write(path);
    // Without its sources the report would be a false account of the project: nothing is
    // written, and the caller hears so.
    if (!sensor() || !areas() || !settings() || !areaInputMap()) {
        return FileAccessError;
    }
    if (!m_builder.generateReport(printer(), sources(), path)) {
        return FileAccessError;
    }
    return result;
}
