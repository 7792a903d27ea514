#ifndef REPORTPRINTERLOADER_H
#define REPORTPRINTERLOADER_H

#include <QString>
#include <memory>

#include "storage/reportprinter.h"

/// A new report printer from the program's printing library, which the first call loads and
/// which then stays loaded; null, with the reason in `error`, when the library cannot be
/// loaded. Interface thread only.
std::unique_ptr<ReportPrinter> loadReportPrinter(QString* error);

/// The printer `printer` holds, loaded into it first when it holds none; null, with the reason
/// logged, when the library cannot be loaded.
ReportPrinter* reportPrinter(std::unique_ptr<ReportPrinter>& printer);

#endif
