#include "pdfprobe.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdlib>

namespace PdfProbe {

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

}  // namespace

QString text(const QString& pdfPath)
{
    return QString::fromUtf8(run("pdftotext", {"-layout", "-enc", "UTF-8", pdfPath, "-"}));
}

QList<QList<Word>> words(const QString& pdfPath)
{
    QXmlStreamReader xml(run("pdftotext", {"-bbox", "-enc", "UTF-8", pdfPath, "-"}));
    QList<QList<Word>> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<Word>());
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QXmlStreamAttributes at = xml.attributes();
            const QPointF topLeft(at.value("xMin").toDouble(), at.value("yMin").toDouble());
            const QPointF bottomRight(at.value("xMax").toDouble(), at.value("yMax").toDouble());
            pages.last().append(Word{xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

QString overprinted(const QList<Word>& words)
{
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF common = words.at(i).box.intersected(words.at(j).box);
            const qreal lower = qMin(words.at(i).box.height(), words.at(j).box.height());
            if (common.width() > 1 && common.height() > lower / 2) {
                return words.at(i).text + QStringLiteral(" / ") + words.at(j).text;
            }
        }
    }
    return QString();
}

int pageCount(const QString& pdfPath)
{
    const QString info = QString::fromUtf8(run("pdfinfo", {pdfPath}));
    const QRegularExpressionMatch match =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QList<QImage> pages(const QString& pdfPath, int dpi, const QString& keepDirectory)
{
    QTemporaryDir scratch;
    const QString directory = keepDirectory.isEmpty() ? scratch.path() : keepDirectory;
    QDir().mkpath(directory);
    run("pdftoppm", {"-png", "-r", QString::number(dpi), pdfPath, directory + "/page"});
    QList<QImage> result;
    const QStringList files = QDir(directory).entryList({"page*.png"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        result.append(QImage(directory + "/" + file));
    }
    return result;
}

int countColour(const QImage& page, const QColor& colour, int tolerance)
{
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (std::abs(qRed(line[x]) - colour.red()) <= tolerance &&
                std::abs(qGreen(line[x]) - colour.green()) <= tolerance &&
                std::abs(qBlue(line[x]) - colour.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace PdfProbe
