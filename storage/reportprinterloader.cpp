#include "storage/reportprinterloader.h"

#include "platform/loadablelibrary.h"
#include "storage/storagelogging.h"

namespace {

using CreateReportPrinter = ReportPrinter* (*)();

}  // namespace

std::unique_ptr<ReportPrinter> loadReportPrinter(const QStringList& folders, QString* error)
{
    // The library and its one entry point: webprint/reportprinterentry.cpp.
    LoadableLibrary library(QStringLiteral("skarnel_webprint"), folders);
    const auto create =
        reinterpret_cast<CreateReportPrinter>(library.resolve("skarnelCreateReportPrinter"));
    if (!create) {
        if (error) {
            *error = QStringLiteral("Reports cannot be printed without their printing library: %1")
                         .arg(library.errorString());
        }
        return nullptr;
    }
    return std::unique_ptr<ReportPrinter>(create());
}

ReportPrinter* reportPrinter(std::unique_ptr<ReportPrinter>& printer, const QStringList& folders,
                             QString* error)
{
    // A failed load is tried again at the next print: a library put back meanwhile is found.
    if (!printer) {
        QString reason;
        printer = loadReportPrinter(folders, &reason);
        if (!printer) {
            qCWarning(lcStorage).noquote() << reason;
            if (error) {
                *error = reason;
            }
        }
    }
    return printer.get();
}
