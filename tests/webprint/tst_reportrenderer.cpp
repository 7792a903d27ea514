#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>
#include <memory>

#include "framework/sensorimage.h"
#include "storage/rendertemplate.h"
#include "support/filesizelimit.h"
#include "tests/storage/pdfprobe.h"
#include "webprint/pdfgenerator.h"
#include "webprint/urlbasedrenderer.h"
#include "webprint/urlbasedreply.h"

namespace {

QImage solid(const QColor& colour, int width = 120, int height = 80)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString page(const QString& body)
{
    return "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" "
           "content=\"text/html; charset=UTF-8\"></head><body>" +
           body + "</body></html>";
}

/// Answers every request with a reply that never finishes, like a server that never answers.
class StallingManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        return new StalledReply(this, request);
    }

private:
    class StalledReply : public QNetworkReply
    {
    public:
        StalledReply(QObject* parent, const QNetworkRequest& request)
            : QNetworkReply(parent)
        {
            setRequest(request);
            setUrl(request.url());
            open(QIODevice::ReadOnly);
        }
        void abort() override {}

    protected:
        qint64 readData(char*, qint64) override { return 0; }
    };
};

}  // namespace

class ReportRendererTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void filenameSignalsOnlyChanges();

    void servesOnlyRegisteredPicturesAndResources_data();
    void servesOnlyRegisteredPicturesAndResources();
    void replySeeksAndReadsInsideItsData();

    void rendersTemplatesFromResources();
    void picksSensorPicture_data();
    void picksSensorPicture();

    void printsPagesWithTheirPictures();
    void picturesAreAskedForAgainInEveryReport();
    void pictureOnManyPagesIsWrittenOnce();
    void keepsScriptsAndForeignUrlsOut();
    void printsSimplePagesOneAfterAnother();
    void japaneseTextReadsAsWritten();
    void marginsKeepFlowingPagesOffTheEdges();
    void failsWhenThePageNeverLoads();
    void failsWhenTheFileCannotBeWritten();
    void failedPrintKeepsTheOldReport_data();
    void failedPrintKeepsTheOldReport();
    void staysOnTheReportItWasGiven();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void ReportRendererTest::init()
{
    QVERIFY(m_dir.isValid());
}

void ReportRendererTest::filenameSignalsOnlyChanges()
{
    PDFGenerator generator;
    QSignalSpy spy(&generator, &PDFGenerator::filenameChanged);
    generator.setFilename("/tmp/a.pdf");
    generator.setFilename("/tmp/a.pdf");
    generator.setFilename("/tmp/b.pdf");
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QString("/tmp/a.pdf"));
    QCOMPARE(spy.at(1).at(0).toString(), QString("/tmp/b.pdf"));
    QCOMPARE(generator.filename(), QString("/tmp/b.pdf"));
}

void ReportRendererTest::servesOnlyRegisteredPicturesAndResources_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("served");
    QTest::addColumn<bool>("png");
    QTest::addColumn<QSize>("size");

    QTest::newRow("sensor picture")
        << "sensor://model.png" << false << true << true << QSize(40, 30);
    QTest::newRow("area picture") << "area://area_0.png" << false << true << true << QSize(50, 50);
    QTest::newRow("registered null picture")
        << "area://area_1.png" << false << true << false << QSize();
    QTest::newRow("unregistered area picture")
        << "area://area_99.png" << false << false << false << QSize();
    QTest::newRow("built-in resource")
        << "qrc:/FileAreaManager/logo" << false << true << true << QSize(1713, 161);
    QTest::newRow("post to a registered picture")
        << "sensor://model.png" << true << false << false << QSize();
    QTest::newRow("local file") << "file:///etc/hostname" << false << false << false << QSize();
    QTest::newRow("web") << "http://127.0.0.1:9/x.png" << false << false << false << QSize();
}

void ReportRendererTest::servesOnlyRegisteredPicturesAndResources()
{
    QFETCH(QString, url);
    QFETCH(bool, post);
    QFETCH(bool, served);
    QFETCH(bool, png);
    QFETCH(QSize, size);

    UrlBasedRenderer renderer;
    renderer.setImages({{"sensor://model.png", solid(Qt::red, 40, 30)},
                        {"area://area_0.png", solid(Qt::blue, 50, 50)},
                        {"area://area_1.png", QImage()}});
    const QNetworkRequest request{QUrl(url)};
    QNetworkReply* reply = post ? renderer.post(request, QByteArray("x")) : renderer.get(request);
    QSignalSpy readyRead(reply, &QNetworkReply::readyRead);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000) || finished.count() == 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(reply->error() == QNetworkReply::NoError, served);

    const QByteArray data = reply->readAll();
    if (url.startsWith("sensor:") || url.startsWith("area:")) {
        QCOMPARE(readyRead.count(), served ? 1 : 0);
        if (served) {
            QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                     QString("image/png"));
        }
    }
    QCOMPARE(!data.isEmpty(), served && png);
    if (png) {
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), size);
    }
    delete reply;
}

void ReportRendererTest::replySeeksAndReadsInsideItsData()
{
    UrlBasedReply reply(nullptr, QNetworkRequest(QUrl("area://area_0.png")), solid(Qt::green));
    QSignalSpy finished(&reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    const qint64 size = reply.size();
    QVERIFY(size > 8);
    QCOMPARE(reply.bytesAvailable(), size);

    QVERIFY(reply.seek(5));
    QCOMPARE(reply.pos(), qint64(5));
    QVERIFY(!reply.seek(size));
    QVERIFY(!reply.seek(-1));
    QCOMPARE(reply.pos(), qint64(5));
    QVERIFY(reply.seek(0));

    const QByteArray all = reply.read(size + 100);
    QCOMPARE(all.size(), int(size));
    QVERIFY(all.startsWith("\x89PNG"));
    QCOMPARE(reply.bytesAvailable(), qint64(0));
    char byte = 0;
    QCOMPARE(reply.read(&byte, 1), qint64(0));

    // abort changes nothing: the data stays readable.
    reply.abort();
    QVERIFY(reply.seek(0));
    QCOMPARE(reply.read(4), QByteArray("\x89PNG"));
}

void ReportRendererTest::rendersTemplatesFromResources()
{
    QCOMPARE(renderTemplate(":/FileAreaManager/templates/nothing_tpl", {{"title", "x"}}),
             QString());

    const QString document = renderTemplate(":/FileAreaManager/templates/index_tpl", {});
    QVERIFY(document.startsWith("<!DOCTYPE html>"));
    QVERIFY(
        document.contains("<link rel=\"stylesheet\" type=\"text/css\" "
                          "href=\"qrc:/FileAreaManager/templates/main_css\">"));
    QVERIFY(document.contains("<title>Test</title>"));
    QVERIFY(!document.contains('\r'));

    // The settings page restores entities; the sensor information page keeps them as text.
    const QVariantHash values{{"title", "T"},
                              {"params", QVariantList{QVariantHash{{"param-name", "Mode"},
                                                                   {"param-value", "A &amp; B"}}}}};
    QVERIFY(renderTemplate(":/FileAreaManager/templates/settingsPage_tpl", values)
                .contains("<td>Mode</td><td>A & B</td>"));
    QVERIFY(renderTemplate(":/MonitorReportWidget/templates/sensorInfoPage_tpl", values)
                .contains("<td>Mode</td><td>A &amp;amp; B</td>"));
    QVERIFY(renderTemplate(":/MonitorReportWidget/templates/settingsPage_tpl", values)
                .contains("<td>A & B</td>"));
}

void ReportRendererTest::picksSensorPicture_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("picture");

    QTest::newRow("exact key beats its prefixes") << "KIV-64PT"
                                                  << ":/exact";
    QTest::newRow("longest prefix") << "KIV-64PT-07"
                                    << ":/exact";
    QTest::newRow("shorter prefix") << "KIV-32"
                                    << ":/family";
    QTest::newRow("case matters") << "kiv-64pt"
                                  << ":/OperationProgress/unknown";
    QTest::newRow("no key") << "ZX-1"
                            << ":/OperationProgress/unknown";
}

void ReportRendererTest::picksSensorPicture()
{
    QFETCH(QString, product);
    QFETCH(QString, picture);
    const QHash<QString, QString> images{
        {"KIV", ":/family"}, {"KIV-64", ":/model"}, {"KIV-64PT", ":/exact"}};
    QCOMPARE(sensorImage(images, product), picture);
    QCOMPARE(sensorImage({}, product), QString(":/OperationProgress/unknown"));
}

void ReportRendererTest::printsPagesWithTheirPictures()
{
    PDFGenerator generator;
    generator.setFilename(path("pictures.pdf"));
    QHash<QString, QImage> images{{"sensor://model.png", solid(QColor(220, 0, 0), 200, 150)}};
    for (int row = 0; row < 10; ++row) {
        images.insert(QString("area://area_%0.png").arg(row), solid(QColor(0, 0, 220), 200, 200));
    }
    generator.setImages(images);
    // A data URL carries its picture in the page: the engine decodes it and fetches nothing.
    QByteArray green;
    QBuffer buffer(&green);
    solid(QColor(0, 160, 0), 200, 200).save(&buffer, "PNG");
    QVERIFY(generator.generate(
        page("<p>Front</p><img src=\"sensor://model.png\"><img src=\"area://area_0.png\">"
             "<img src=\"area://area_99.png\" width=\"200\" height=\"200\">"
             "<img src=\"data:image/png;base64," +
             QString::fromLatin1(green.toBase64()) + "\"><p>Back</p>")));
    QCOMPARE(PdfProbe::pageCount(path("pictures.pdf")), 1);
    const QString text = PdfProbe::text(path("pictures.pdf"));
    QVERIFY2(text.contains("Front") && text.contains("Back"), qPrintable(text));
    const QList<QImage> pages = PdfProbe::pages(path("pictures.pdf"), 50);
    QCOMPARE(pages.size(), 1);
    // At 50 dpi a 200 px picture printed at screen resolution covers about 100 x 100 pixels.
    QVERIFY(PdfProbe::countColour(pages.at(0), QColor(220, 0, 0)) > 3000);
    QVERIFY(PdfProbe::countColour(pages.at(0), QColor(0, 0, 220)) > 5000);
    QVERIFY(PdfProbe::countColour(pages.at(0), QColor(0, 160, 0)) > 5000);
}

void ReportRendererTest::picturesAreAskedForAgainInEveryReport()
{
    PDFGenerator generator;
    const QString html = page("<img src=\"area://area_0.png\">");
    generator.setFilename(path("first.pdf"));
    generator.setImages({{"area://area_0.png", solid(QColor(220, 0, 0), 200, 200)}});
    QVERIFY(generator.generate(html));
    generator.setFilename(path("second.pdf"));
    generator.setImages({{"area://area_0.png", solid(QColor(0, 160, 0), 200, 200)}});
    QVERIFY(generator.generate(html));

    const QImage second = PdfProbe::pages(path("second.pdf"), 50).value(0);
    QVERIFY(PdfProbe::countColour(second, QColor(0, 160, 0)) > 5000);
    QCOMPARE(PdfProbe::countColour(second, QColor(220, 0, 0)), 0);
}

void ReportRendererTest::pictureOnManyPagesIsWrittenOnce()
{
    // An area picture shown on every page of a long report: decoded once and stored once in
    // the PDF, not once per page.
    PDFGenerator generator;
    generator.setFilename(path("repeated.pdf"));
    generator.setImages({{"area://area_0.png", solid(QColor(0, 0, 220), 300, 300)},
                         {"area://area_1.png", solid(QColor(0, 160, 0), 300, 300)}});
    QString body;
    for (int i = 0; i < 4; ++i) {
        body += QString(i > 0 ? "<div style=\"page-break-before: always\">" : "<div>") +
                "<img src=\"area://area_0.png\"><img src=\"area://area_1.png\"></div>";
    }
    QVERIFY(generator.generate(page(body)));
    QCOMPARE(PdfProbe::pageCount(path("repeated.pdf")), 4);
    QFile pdf(path("repeated.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QCOMPARE(bytes.count("/Subtype /Image"), 2);
    const QImage last = PdfProbe::pages(path("repeated.pdf"), 50).value(3);
    QVERIFY(PdfProbe::countColour(last, QColor(0, 0, 220)) > 5000);
    QVERIFY(PdfProbe::countColour(last, QColor(0, 160, 0)) > 5000);
}

void ReportRendererTest::keepsScriptsAndForeignUrlsOut()
{
    // A local picture and a listening server: neither may be reached from the page.
    const QString localPicture = path("local.png");
    QVERIFY(solid(QColor(0, 160, 0), 200, 200).save(localPicture));
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString web = QString("http://127.0.0.1:%1/x.png").arg(server.serverPort());

    PDFGenerator generator;
    generator.setLoadTimeout(20000);
    generator.setFilename(path("guarded.pdf"));
    QVERIFY(
        generator.generate(page("<p>Visible</p><script>document.write('SCRIPT' + 'RAN');</script>"
                                "<img src=\"file://" +
                                localPicture + "\"><img src=\"" + web +
                                "\">"
                                "<iframe src=\"" +
                                web +
                                "\"></iframe>"
                                "<link rel=\"stylesheet\" href=\"" +
                                web + "\">")));
    QVERIFY(!server.hasPendingConnections());
    const QString text = PdfProbe::text(path("guarded.pdf"));
    QVERIFY2(text.contains("Visible"), qPrintable(text));
    QVERIFY2(!text.contains("SCRIPTRAN"), qPrintable(text));
    const QImage printed = PdfProbe::pages(path("guarded.pdf"), 50).value(0);
    QCOMPARE(PdfProbe::countColour(printed, QColor(0, 160, 0)), 0);
}

void ReportRendererTest::printsSimplePagesOneAfterAnother()
{
    // A plain page finishes loading inside setHtml; a wait begun afterwards would never end.
    PDFGenerator generator;
    generator.setLoadTimeout(20000);
    for (int i = 0; i < 3; ++i) {
        const QString name = path(QString("plain%1.pdf").arg(i));
        generator.setFilename(name);
        // Japanese too: the reports are printed in both languages, with embedded fonts.
        const QString line = QString::fromUtf8("Plain %1 センサ設定レポート").arg(i);
        QVERIFY(generator.generate(page("<p>" + line + "</p>")));
        QVERIFY2(PdfProbe::text(name).contains(line), qPrintable(PdfProbe::text(name)));
    }
}

// A Japanese report read, searched and copied with radicals and symbols in place of some of its
// characters (⼊ for 入, ⻑ for 長, the hyphenation point for the middle dot): the font draws
// both with one glyph, and the PDF named the lower one.
void ReportRendererTest::japaneseTextReadsAsWritten()
{
    PDFGenerator generator;
    generator.setLoadTimeout(20000);
    const QString name = path("japanese.pdf");
    generator.setFilename(name);
    const QString plain =
        QString::fromUtf8("入力・出力の長さ 工場出荷時の設定 エリア入力マッピング");
    const QString bold = QString::fromUtf8("入力番号 長方形 一・二・三");
    QVERIFY(generator.generate(page("<p>" + plain + "</p><h2>" + bold + "</h2>")));
    const QString text = PdfProbe::text(name);
    QVERIFY2(text.contains(plain), qPrintable(text));
    QVERIFY2(text.contains(bold), qPrintable(text));
}

void ReportRendererTest::marginsKeepFlowingPagesOffTheEdges()
{
    // A document that flows over several pages, such as the user manual: its content stays
    // inside the margins on every page, while the reports (no margins) reach the paper's edge.
    const QString body =
        page("<div style=\"margin: 0; height: 2400px; background: #dd0000\"></div>");
    const QColor red(221, 0, 0);
    constexpr int kDpi = 50;
    // 15 mm at 50 dots an inch, less a dot for rounding.
    constexpr int kMargin = 28;
    for (bool margins : {false, true}) {
        PDFGenerator generator;
        generator.setLoadTimeout(20000);
        if (margins) {
            generator.setPageMargins(QMarginsF(15, 15, 15, 15));
        }
        const QString name = path(margins ? "margins.pdf" : "edge.pdf");
        generator.setFilename(name);
        QVERIFY(generator.generate(body));
        const QList<QImage> pages = PdfProbe::pages(name, kDpi);
        QVERIFY(pages.size() >= 2);
        const QImage first = pages.at(0);
        const QImage topLeft = first.copy(0, 0, kMargin, kMargin);
        const QImage bottomRight =
            first.copy(first.width() - kMargin, first.height() - kMargin, kMargin, kMargin);
        const QImage inside = first.copy(first.width() / 2, first.height() / 2, kMargin, kMargin);
        QCOMPARE(PdfProbe::countColour(inside, red), kMargin * kMargin);
        QCOMPARE(PdfProbe::countColour(topLeft, red) == 0, margins);
        QCOMPARE(PdfProbe::countColour(bottomRight, red) == 0, margins);
    }
}

void ReportRendererTest::failsWhenThePageNeverLoads()
{
    PDFGenerator generator;
    StallingManager stalling;
    generator.page()->setNetworkAccessManager(&stalling);
    generator.setLoadTimeout(300);
    generator.setFilename(path("stalled.pdf"));
    QVERIFY(!generator.generate(page("<img src=\"area://area_0.png\">")));
    QVERIFY(!QFile::exists(path("stalled.pdf")));
}

void ReportRendererTest::failsWhenTheFileCannotBeWritten()
{
    PDFGenerator generator;
    generator.setFilename(path("missing/directory/report.pdf"));
    QVERIFY(!generator.generate(page("<p>Nowhere</p>")));

    // Something already standing under the name must not pass for a printed report.
    QVERIFY(QDir(m_dir.path()).mkdir("taken.pdf"));
    generator.setFilename(path("taken.pdf"));
    QVERIFY(!generator.generate(page("<p>Nowhere</p>")));
}

void ReportRendererTest::failedPrintKeepsTheOldReport_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("sizeLimit");

    // A print cut short replaced a valid report by 2,000 unreadable bytes and counted as
    // written.
    QTest::newRow("print cut by the file-size limit") << "old.pdf" << qint64(2000);
    QTest::newRow("parent is a file") << "blocker/old.pdf" << qint64(-1);
}

void ReportRendererTest::failedPrintKeepsTheOldReport()
{
    QFETCH(QString, target);
    QFETCH(qint64, sizeLimit);

    QTemporaryDir dir;
    PDFGenerator generator;
    generator.setFilename(dir.filePath("old.pdf"));
    QVERIFY(generator.generate(page("<p>Old report</p>")));
    QFile old(dir.filePath("old.pdf"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray bytes = old.readAll();
    old.close();
    QVERIFY(bytes.size() > 2000);
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    generator.setFilename(dir.filePath(target));
    bool printed = false;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (sizeLimit >= 0) {
            limit.reset(new FileSizeLimit(rlim_t(sizeLimit)));
        }
        printed = generator.generate(page("<p>New report</p>"));
    }
    QVERIFY(!printed);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             entries);
}

void ReportRendererTest::staysOnTheReportItWasGiven()
{
    // Markup that slipped into a page navigated it away when its refresh came due, and the
    // PDF held only the engine's error page.
    PDFGenerator generator;
    generator.setFilename(path("refresh.pdf"));
    QVERIFY(
        generator.generate(page("<meta http-equiv=\"refresh\" content=\"0;url=about:blank\">"
                                "<p>Report stays</p>")));
    QSignalSpy started(&generator, &QWebView::loadStarted);
    generator.page()->mainFrame()->load(QUrl("about:blank"));
    generator.page()->mainFrame()->load(QUrl("qrc:/FileAreaManager/templates/lastPage_tpl"));
    QCOMPARE(started.count(), 0);
    QVERIFY(generator.page()->mainFrame()->toHtml().contains("Report stays"));
    QVERIFY(PdfProbe::text(path("refresh.pdf")).contains("Report stays"));

    // The next report loads as usual.
    generator.setFilename(path("next.pdf"));
    QVERIFY(generator.generate(page("<p>Next report</p>")));
    QVERIFY(PdfProbe::text(path("next.pdf")).contains("Next report"));
}

QTEST_MAIN(ReportRendererTest)
#include "tst_reportrenderer.moc"
