#ifndef REPORTPRINTERLOADER_H
#define REPORTPRINTERLOADER_H

#include <QString>
#include <QStringList>
#include <memory>

#include "storage/reportprinter.h"

/// A new report printer from the printing library in the first of `folders` that holds it,
/// which then stays loaded; null, with the reason in `error`, when it cannot be loaded.
/// Interface thread only.
std::unique_ptr<ReportPrinter> loadReportPrinter(const QStringList& folders, QString* error);

/// The printer `printer` holds, loaded into it first from `folders` when it holds none; null,
/// with the reason logged and in `error`, when the library cannot be loaded.
ReportPrinter* reportPrinter(std::unique_ptr<ReportPrinter>& printer, const QStringList& folders,
                             QString* error = nullptr);

#endif
