// The user manual the build prints beside the program: each language's PDF opens, carries every
// heading of its source and every picture the build took for it, and Help > Manual hands the
// manual of the interface's language to the desktop's viewer.
#include <QAction>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "tests/storage/pdfprobe.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scripteduserdialogs.h"
#include "usersettingsfile.h"

namespace {

const QString kManualDir = QStringLiteral(SKARNEL_SHIPPED_DIR "/manual");

QString readSource(const QString& name)
{
    QFile file(QStringLiteral(SKARNEL_MANUAL_SOURCE_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The text of markup as a reader sees it: entities decoded, runs of blanks made one space.
QString plain(const QString& markup)
{
    QTextDocument document;
    document.setHtml(markup);
    return document.toPlainText().simplified();
}

/// Every heading of the source, as plain text.
QStringList headings(const QString& source)
{
    QStringList list;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<h[12][^>]*>(.*?)</h[12]>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(source);
    while (it.hasNext()) {
        list.append(plain(it.next().captured(1)));
    }
    return list;
}

/// The pictures the source names ("picture:NAME").
QSet<QString> pictureNames(const QString& source)
{
    QSet<QString> names;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\"picture:([A-Za-z0-9_]+)\"")).globalMatch(source);
    while (it.hasNext()) {
        names.insert(it.next().captured(1));
    }
    return names;
}

/// Width x height of every picture poppler finds in the PDF.
QList<QSize> embeddedPictures(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    QList<QSize> sizes;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // Two heading lines, then "page num type width height ...".
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields.at(2) == QLatin1String("image")) {
            sizes.append(QSize(fields.at(3).toInt(), fields.at(4).toInt()));
        }
    }
    return sizes;
}

}  // namespace

class TestUserManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void printed_data();
    void printed();
    void helpManual_data();
    void helpManual();
};

void TestUserManual::initTestCase()
{
    useTestSettingsLocation();
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    // The folder the build put the program's files in, the manual among them.
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
}

void TestUserManual::printed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pictureSuffix");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "en"
                             << ""
                             << "User Manual";
    QTest::newRow("Japanese") << "jp"
                              << "_ja" << QString::fromUtf8("ユーザーマニュアル");
}

void TestUserManual::printed()
{
    QFETCH(QString, language);
    QFETCH(QString, pictureSuffix);
    QFETCH(QString, title);
    const QString source = readSource(QStringLiteral("UserManual_%1.html").arg(language));
    QVERIFY(!source.isEmpty());
    const QString pdf = kManualDir + QStringLiteral("/UserManual_%1.pdf").arg(language);

    QVERIFY2(PdfProbe::pageCount(pdf) > 10, qPrintable(pdf));
    const QString text = PdfProbe::text(pdf).simplified();
    QVERIFY(text.contains(title));
    const QStringList titles = headings(source);
    QVERIFY(titles.size() > 20);
    for (const QString& heading : titles) {
        QVERIFY2(text.contains(heading), qPrintable(heading));
    }

    // Each picture the build took for this language is in the PDF at its own size: none left
    // out, none of the other language's.
    const QList<QSize> embedded = embeddedPictures(pdf);
    const QSet<QString> names = pictureNames(source);
    QVERIFY(names.size() >= 10);
    QVERIFY(embedded.size() >= names.size());
    for (const QString& name : names) {
        const QImage picture(QStringLiteral(SKARNEL_MANUAL_PICTURES_DIR "/") + name +
                             pictureSuffix + QStringLiteral(".png"));
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QVERIFY2(embedded.contains(picture.size()), qPrintable(name));
    }
}

void TestUserManual::helpManual_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("otherTitle");
    const QString english = QStringLiteral("User Manual");
    const QString japanese = QString::fromUtf8("ユーザーマニュアル");
    QTest::newRow("English") << "actionEnglish"
                             << "UserManual_en.pdf" << english << japanese;
    QTest::newRow("Japanese") << "actionJapanese"
                              << "UserManual_jp.pdf" << japanese << english;
}

void TestUserManual::helpManual()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, otherTitle);
    clearUserSettings();
    FakePlatform platform;
    ScriptedUserDialogs boxes;
    MainWindow window(platform.services());
    window.setDialogs(&boxes);
    window.findChild<QAction*>(language)->trigger();

    window.findChild<QAction*>(QStringLiteral("actionManual"))->trigger();

    const QString path = kManualDir + QLatin1Char('/') + file;
    QCOMPARE(platform.documentOpener->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(boxes.requests().isEmpty());
    // The file handed over is the manual of that language.
    const QString text = PdfProbe::text(path).simplified();
    QVERIFY(text.contains(title));
    QVERIFY(!text.contains(otherTitle));
}

QTEST_MAIN(TestUserManual)
#include "tst_usermanual.moc"
