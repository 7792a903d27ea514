// What the program looks up when it loads this library (storage/reportprinterloader.cpp).
#include <QtGlobal>

#include "webprint/pdfgenerator.h"

extern "C" Q_DECL_EXPORT ReportPrinter* skarnelCreateReportPrinter()
{
    return new PDFGenerator;
}
