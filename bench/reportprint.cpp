// Prints one HTML file to a PDF file with the report generator and exits: the report
// benchmark times this whole process beside a whole wkhtmltopdf process, so that start-up,
// loading and printing count on both sides alike.
//   skarnel-report-print PAGE.html OUT.pdf
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "webprint/pdfgenerator.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: skarnel-report-print PAGE.html OUT.pdf\n");
        return 2;
    }
    QFile page(arguments.at(1));
    if (!page.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    PDFGenerator generator;
    generator.setFilename(arguments.at(2));
    return generator.generate(QString::fromUtf8(page.readAll())) ? 0 : 1;
}
