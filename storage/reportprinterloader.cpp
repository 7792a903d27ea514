#include "storage/reportprinterloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "storage/storagelogging.h"

namespace {

using CreateReportPrinter = ReportPrinter* (*)();

// The printing library's name and its one entry point (webprint/reportprinterentry.cpp).
const char* const kPrintingLibrary = "skarnel_webprint";
const char* const kEntryPoint = "skarnelCreateReportPrinter";

/// Where the library may lie: beside the program, where an installation puts it, and in the
/// build that made this program.
QStringList libraryFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).absoluteFilePath(QStringLiteral(SKARNEL_WEBPRINT_INSTALLED)),
            QStringLiteral(SKARNEL_WEBPRINT_BUILT)};
}

}  // namespace

std::unique_ptr<ReportPrinter> loadReportPrinter(QString* error)
{
    // Looked up once. The library is never unloaded: a web engine does not survive that.
    static CreateReportPrinter create = nullptr;
    static QString failure;
    if (!create && failure.isEmpty()) {
        QStringList reasons;
        const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(kPrintingLibrary));
        for (const QString& folder : libraryFolders()) {
            if (!QDir(folder).exists(file)) {
                continue;
            }
            QLibrary library(QDir(folder).absoluteFilePath(file));
            create = reinterpret_cast<CreateReportPrinter>(library.resolve(kEntryPoint));
            if (create) {
                break;
            }
            reasons << library.errorString();
        }
        if (!create) {
            failure = reasons.isEmpty()
                          ? QStringLiteral("The report printing library %1 was not found in: %2")
                                .arg(file, libraryFolders().join(QStringLiteral(", ")))
                          : reasons.join(QStringLiteral("; "));
        }
    }
    if (!create) {
        if (error) {
            *error = failure;
        }
        return nullptr;
    }
    return std::unique_ptr<ReportPrinter>(create());
}

ReportPrinter* reportPrinter(std::unique_ptr<ReportPrinter>& printer)
{
    if (!printer) {
        QString error;
        printer = loadReportPrinter(&error);
        if (!printer) {
            qCWarning(lcStorage).noquote() << error;
        }
    }
    return printer.get();
}
