// Prints one language of the user manual to PDF: laid out by the web engine the program's own
// reports are printed with, so that it needs nothing the program lacks, and cut into numbered
// pages with a contents, bookmarks and contents links by our own code (ManualDocument).
//   skarnel-manual-print SOURCE.html STYLE.css PICTURES SUFFIX OUT.pdf
// Every picture the source names as "picture:NAME" is read from PICTURES/NAME<SUFFIX>.png, the
// suffix being "_ja" for the Japanese pictures; a missing picture fails the print, so that a
// manual never ships with an empty frame where a picture should be.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include <QWebFrame>
#include <QWebPage>
#include <cstdio>

#include "manualdocument.h"
#include "storage/ideographmaps.h"
#include "webprint/pdfgenerator.h"

namespace {

QString readText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(file.readAll()) : QString();
}

void complain(const QString& text)
{
    std::fprintf(stderr, "skarnel-manual-print: %s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6) {
        complain(
            QStringLiteral("usage: skarnel-manual-print SOURCE.html STYLE.css PICTURES "
                           "SUFFIX OUT.pdf"));
        return 2;
    }
    bool ok = false;
    QString html = readText(arguments.at(1), &ok);
    if (!ok) {
        complain(QStringLiteral("cannot read %1").arg(arguments.at(1)));
        return 1;
    }
    const QString style = readText(arguments.at(2), &ok);
    if (!ok) {
        complain(QStringLiteral("cannot read %1").arg(arguments.at(2)));
        return 1;
    }
    // The printer's page fetches nothing from files: the style sheet goes into the page itself.
    const int head = html.indexOf(QStringLiteral("</head>"));
    if (head < 0) {
        complain(QStringLiteral("%1 has no </head>").arg(arguments.at(1)));
        return 1;
    }
    html.insert(head, QStringLiteral("<style>\n%1</style>\n").arg(style));

    const QDir pictures(arguments.at(3));
    const QString suffix = arguments.at(4);
    QHash<QString, QImage> images;
    QRegularExpressionMatchIterator names =
        QRegularExpression(QStringLiteral("\"(picture:([A-Za-z0-9_]+))\"")).globalMatch(html);
    while (names.hasNext()) {
        const QRegularExpressionMatch name = names.next();
        const QString path = pictures.filePath(name.captured(2) + suffix + QStringLiteral(".png"));
        const QImage image(path);
        if (image.isNull()) {
            complain(QStringLiteral("the picture %1 is missing").arg(path));
            return 1;
        }
        images.insert(name.captured(1), image);
    }

    PDFGenerator generator;
    generator.setImages(images);
    if (!generator.load(html)) {
        complain(QStringLiteral("%1 could not be laid out").arg(arguments.at(1)));
        return 1;
    }
    ManualDocument document(generator.page()->mainFrame());
    if (!document.layOut()) {
        complain(QStringLiteral("%1 has no contents to fill").arg(arguments.at(1)));
        return 1;
    }
    QByteArray pdf = document.print(generator.page()->mainFrame()->title());
    if (pdf.isEmpty()) {
        complain(QStringLiteral("%1 could not be printed").arg(arguments.at(5)));
        return 1;
    }
    // Japanese text must read, search and copy as written, as in the reports.
    restoreJapaneseText(pdf.data(), pdf.size());
    QString error;
    if (!addNavigation(&pdf, document.outline(), document.links(), &error)) {
        complain(QStringLiteral("no bookmarks could be added: %1").arg(error));
        return 1;
    }
    QSaveFile file(arguments.at(5));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        complain(QStringLiteral("%1 could not be written").arg(arguments.at(5)));
        return 1;
    }
    std::printf("%s: %d pages\n", qPrintable(arguments.at(5)), document.pageCount());
    return 0;
}
