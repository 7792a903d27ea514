// Which applications the desktop has for a file's type, as its desktop entries and mimeapps.list
// files say, and what the opener tells of a document it cannot hand over.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/desktopapplications.h"
#include "platform/desktopdocumentopener.h"

namespace {

bool write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray entry(const QByteArray& types, const QByteArray& more = QByteArray())
{
    return "[Desktop Entry]\nType=Application\nName=Viewer\nName[ja]=ビューア\nExec=viewer %U\n"
           "MimeType=" +
           types + "\n" + more + "[Desktop Action New]\nMimeType=text/plain;\n";
}

}  // namespace

class TestDocumentOpener : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void applicationsForType_data();
    void applicationsForType();
    void outcomes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_user;
    QString m_system;
    QString m_config;
};

void TestDocumentOpener::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_user = m_dir->filePath(QStringLiteral("user/applications"));
    m_system = m_dir->filePath(QStringLiteral("system/applications"));
    m_config = m_dir->filePath(QStringLiteral("config"));
}

void TestDocumentOpener::applicationsForType_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("none") << QStringList() << QByteArrayList() << QStringList();
    QTest::newRow("a viewer declares the type")
        << QStringList{"system/applications/org.example.Viewer.desktop"}
        << QByteArrayList{entry("image/png;application/pdf;")}
        << QStringList{"org.example.Viewer.desktop"};
    QTest::newRow("by an alias of the type")
        << QStringList{"system/applications/viewer.desktop"}
        << QByteArrayList{entry("application/x-pdf")} << QStringList{"viewer.desktop"};
    QTest::newRow("other types only") << QStringList{"system/applications/editor.desktop"}
                                      << QByteArrayList{entry("text/plain;")} << QStringList();
    QTest::newRow("in a folder of entries: its id takes the folder's name")
        << QStringList{"system/applications/kde/okular.desktop"}
        << QByteArrayList{entry("application/pdf;")} << QStringList{"kde-okular.desktop"};
    QTest::newRow("the user's hidden copy takes the system's entry away")
        << QStringList{"system/applications/viewer.desktop", "user/applications/viewer.desktop"}
        << QByteArrayList{entry("application/pdf;"), entry("application/pdf;", "Hidden=true\n")}
        << QStringList();
    QTest::newRow("an association added to an entry of other types")
        << QStringList{"system/applications/browser.desktop", "config/mimeapps.list"}
        << QByteArrayList{entry("text/html;"),
                          "[Added Associations]\napplication/pdf=browser.desktop;\n"}
        << QStringList{"browser.desktop"};
    QTest::newRow("a default application that is not installed")
        << QStringList{"config/mimeapps.list"}
        << QByteArrayList{"[Default Applications]\napplication/pdf=gone.desktop\n"}
        << QStringList();
    QTest::newRow("an association removed")
        << QStringList{"system/applications/viewer.desktop", "user/applications/mimeapps.list"}
        << QByteArrayList{entry("application/pdf;"),
                          "# mine\n[Removed Associations]\napplication/pdf=viewer.desktop;\n"}
        << QStringList();
}

void TestDocumentOpener::applicationsForType()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArrayList, texts);
    QFETCH(QStringList, found);
    for (int i = 0; i < files.size(); ++i) {
        QVERIFY(write(m_dir->filePath(files.at(i)), texts.at(i)));
    }
    const DesktopApplications applications({m_user, m_system}, {m_config});
    QCOMPARE(
        applications.forType(QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf"))),
        found);
}

// Help > Manual told "could not open the manual file in" a folder where the file was: a PDF
// with no application for PDF files is told as that, a missing file as missing, and neither
// is handed to the desktop's opener.
void TestDocumentOpener::outcomes()
{
    DesktopDocumentOpener opener(DesktopApplications({m_user, m_system}, {m_config}));
    const QString pdf = m_dir->filePath(QStringLiteral("UserManual_en.pdf"));
    QCOMPARE(opener.open(QUrl::fromLocalFile(pdf)), DocumentOpener::NotFound);
    QVERIFY(write(pdf, "%PDF-1.4\n%%EOF\n"));
    QCOMPARE(opener.open(QUrl::fromLocalFile(pdf)), DocumentOpener::NoApplication);
    QCOMPARE(opener.open(QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("none")))),
             DocumentOpener::NotFound);
}

QTEST_GUILESS_MAIN(TestDocumentOpener)
#include "tst_documentopener.moc"
