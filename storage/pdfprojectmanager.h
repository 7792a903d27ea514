#ifndef PDFPROJECTMANAGER_H
#define PDFPROJECTMANAGER_H

#include <QPointer>
#include <memory>

#include "storage/projectmanager.h"
#include "storage/reportbuilder.h"
#include "storage/reportprinter.h"

/// Exports the project as its settings report: the edited settings, area input map and areas
/// printed to a PDF file.
class PdfProjectManager : public ProjectManager
{
    Q_OBJECT

public:
    explicit PdfProjectManager(QWidget* parent = nullptr);
    ~PdfProjectManager() override;

    QString description() const override;
    QStringList extensions() const override;
    /// `FileAccessError` when a source is missing or the PDF file was not written.
    OperationError write(const QString& path) override;

    /// Made on first use, from the printing library loaded then; null when it cannot be loaded.
    ReportPrinter* printer();
    ReportBuilder& builder() { return m_builder; }
    /// The sources as they stand; valid only while all four are set.
    ReportSources sources() const;

private:
    std::unique_ptr<ReportPrinter> m_printer;
    ReportBuilder m_builder{ReportBuilder::Copy::Edited};
};

#endif
