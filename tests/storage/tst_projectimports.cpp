#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "projectfixture.h"
#include "support/filesizelimit.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;
using ProjectFixture::readFile;
using ProjectFixture::writeFile;

namespace {

const QString kNotValid = QStringLiteral("The project file is not valid.");
const QString kExported = QStringLiteral("Project is exported successfully.");
const QString kNotExported = QStringLiteral("Project could not be exported");

QByteArray fixture(const QString& name)
{
    return readFile(QFINDTESTDATA("fixtures/" + name));
}

// The items of one region line of an area text, by key.
QString item(const QString& areaText, int region, const QString& key)
{
    const QString line = areaText.split('\n').value(region + 1);
    return line.split(':').filter(QRegularExpression('^' + key + '=')).value(0).mid(key.size() + 1);
}

}  // namespace

class TestProjectImports : public QObject
{
    Q_OBJECT

private slots:
    void importOldProject();
    void importSiblingAreas();
    void exportThenImportXml();
    void xmlGivesBackAnAreaOfFewerRegions();
    void everyImportGivesTheSensorsRegions_data();
    void everyImportGivesTheSensorsRegions();
    void corruptedImportTouchesNothing_data();
    void corruptedImportTouchesNothing();
    void exportFailureKeepsOldFile_data();
    void exportFailureKeepsOldFile();

private:
    QTemporaryDir m_dir;
};

void TestProjectImports::importOldProject()
{
    // As many regions as the imported areas have, so that the import leaves the remote
    // copies alone.
    Project project(4, 3);
    const QString path = m_dir.filePath(QStringLiteral("OLD.ARA"));
    QVERIFY(writeFile(path, fixture("two-areas.ara")));
    project.manager.setFilename(QStringLiteral("/current.arax"));
    const QString remote = project.areas.remoteContent();

    QVERIFY(project.manager.importProject(path));
    QCOMPARE(project.messages(), QStringList());
    QCOMPARE(project.delegate.calls, QStringList());
    QCOMPARE(project.manager.filename(), QStringLiteral("/current.arax"));
    QCOMPARE(project.areas.remoteContent(), remote);

    const QString first = project.areas.localContent(1);
    QCOMPARE(item(first, 0, "Type"), QStringLiteral("3"));
    QVERIFY(item(first, 0, "Points").contains(QStringLiteral("-500,1000|-400,1500|0,2000")));
    QCOMPARE(item(first, 1, "Type"), QStringLiteral("17"));
    const QString second = project.areas.localContent(2);
    QCOMPARE(item(second, 0, "Type"), QStringLiteral("3"));
    QCOMPARE(item(second, 1, "Type"), QStringLiteral("18"));
    QCOMPARE(item(project.areas.localContent(3), 0, "Points"), QStringLiteral("0,0"));
}

void TestProjectImports::importSiblingAreas()
{
    Project project(4, 3);
    const QString path = m_dir.filePath(QStringLiteral("sibling.zar"));
    QVERIFY(writeFile(path, fixture("one-area.zar")));
    const QString untouched = project.areas.localContent(2);

    QVERIFY(project.manager.importProject(path));
    QCOMPARE(project.messages(), QStringList());
    QCOMPARE(project.delegate.calls, QStringList());
    const QString imported = project.areas.localContent(1);
    QCOMPARE(item(imported, 0, "Type"), QStringLiteral("3"));
    QVERIFY(item(imported, 0, "Points").startsWith(QStringLiteral("2500,-1200|3000,0")));
    // The file's one area leaves the next rows empty.
    QCOMPARE(project.areas.localContent(2), untouched);
}

void TestProjectImports::exportThenImportXml()
{
    // The reader completes every area to the sensor's three regions.
    Project source(4, 3);
    const QString twoMore = QStringLiteral("\nType=3:Points=0,0\nType=3:Points=0,0");
    source.edit(QStringLiteral("a=12\nb=twelve\nc=1"), 2, squareArea(2) + twoMore, QString());
    source.areas.setLocalContent(3, polygonArea(3) + twoMore);
    const QString path = m_dir.filePath(QStringLiteral("export.XML"));
    QVERIFY(source.manager.exportProject(path));
    QCOMPARE(source.messages(), QStringList{kExported});
    QCOMPARE(source.manager.filename(), QStringLiteral("*"));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY(lint.waitForFinished(30000));
    QCOMPARE(lint.exitCode(), 0);

    Project target(4, 3);
    const QString remote = target.areas.remoteContent();
    QVERIFY(target.manager.importProject(path));
    QCOMPARE(target.messages(), QStringList());
    // The file's choice of area settings comes with it, as when a project is opened.
    QCOMPARE(target.delegate.calls,
             QStringList({"active ZX-EMU-40", "loaded ZX-EMU-40", "per area false"}));
    QCOMPARE(target.areas.localContent().split('\n'), source.areas.localContent().split('\n'));
    QCOMPARE(target.areas.remoteContent(), remote);
    QCOMPARE(target.settings.content(), source.settings.content());

    // Exported again, the imported project gives the same document.
    const QString again = m_dir.filePath(QStringLiteral("again.xml"));
    QVERIFY(target.manager.exportProject(again));
    QCOMPARE(readFile(again), readFile(path));
}

void TestProjectImports::xmlGivesBackAnAreaOfFewerRegions()
{
    // An areas file gives its area one region of the sensor's three; the import completes the
    // area to the sensor's count with empty regions, as the XML reader does for any region a
    // document leaves out: an area of fewer regions, written to the sensor, would leave the
    // sensor's own regions behind it. Exported and read back, the area is the same.
    Project project(4, 3);
    const QString sibling = m_dir.filePath(QStringLiteral("fewer.zar"));
    QVERIFY(writeFile(sibling, fixture("one-area.zar")));
    QVERIFY(project.manager.importProject(sibling));
    const QStringList before = project.areas.localContent(1).split('\n');
    QCOMPARE(before.size(), 1 + 3);
    QVERIFY(item(before.join('\n'), 0, "Points").startsWith(QStringLiteral("2500,-1200|3000,0")));
    for (int id = 1; id < 3; ++id) {
        const QStringList items = before.at(1 + id).split(':');
        QVERIFY2(items.contains(QStringLiteral("Id=%1").arg(id)) &&
                     items.contains(QStringLiteral("Points=0,0")) &&
                     items.contains(QStringLiteral("Shift=0,0")),
                 qPrintable(before.at(1 + id)));
    }

    const QString path = m_dir.filePath(QStringLiteral("fewer.xml"));
    QVERIFY(project.manager.exportProject(path));
    QVERIFY(project.manager.importProject(path));
    QCOMPARE(project.areas.localContent(1).split('\n'), before);

    // Completed once, the project goes through the format unchanged.
    const QString full = project.areas.localContent();
    const QString again = m_dir.filePath(QStringLiteral("fewer-again.xml"));
    QVERIFY(project.manager.exportProject(again));
    QVERIFY(project.manager.importProject(again));
    QCOMPARE(project.areas.localContent().split('\n'), full.split('\n'));
}

void TestProjectImports::everyImportGivesTheSensorsRegions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("old project") << "five.ara" << fixture("two-areas.ara");
    QTest::newRow("sibling areas") << "five.zar" << fixture("one-area.zar");
    QTest::newRow("XML") << "five.xml" << fixture("area2.xml");
}

// On a sensor of five regions per area, whatever the file gives an area (the old project three
// regions, the sibling tool's file one per line), the area has the sensor's five; those the file
// does not name hold nothing.
void TestProjectImports::everyImportGivesTheSensorsRegions()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Project project(4, 5);
    project.device.loadInformation(ProjectFixture::informationText() + ":max_regions,2=5");
    const QString path = m_dir.filePath(name);
    QVERIFY(writeFile(path, bytes));
    const QString remote = project.areas.remoteContent();

    QVERIFY(project.manager.importProject(path));
    for (int row = 0; row < 4; ++row) {
        const QStringList lines = project.areas.localContent(row).split('\n');
        QVERIFY2(lines.size() == 1 + 5, qPrintable(lines.join('\n')));
        QVERIFY2(item(lines.join('\n'), 4, "Points").isEmpty() ||
                     item(lines.join('\n'), 4, "Points") == QStringLiteral("0,0"),
                 qPrintable(lines.join('\n')));
    }
    QCOMPARE(project.areas.remoteContent(), remote);
}

void TestProjectImports::corruptedImportTouchesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");

    const QStringList notValid{kNotValid};
    const QByteArray ara = fixture("two-areas.ara");
    const QByteArray zar = fixture("one-area.zar");
    const QByteArray xml = fixture("area2.xml");
    QTest::newRow("old project without an area section")
        << "a.ara" << QByteArray("[Project]\nName=x\n\n1 2\n") << notValid;
    QTest::newRow("old project cut before its first section")
        << "b.ara" << ara.left(ara.indexOf("[Area")) << notValid;
    QTest::newRow("empty old project") << "c.ara" << QByteArray() << notValid;
    QTest::newRow("sibling areas without an empty line")
        << "d.zar" << QByteArray("Name: A\n1002.5,998.8,1003,1000") << notValid;
    QTest::newRow("sibling areas cut before the empty line")
        << "e.zar" << zar.left(zar.indexOf("\n\n")) << notValid;
    QTest::newRow("binary sibling areas")
        << "f.zar" << QByteArray("\x01\x02\xff\x00", 4) << notValid;
    QTest::newRow("XML cut in half") << "g.xml" << xml.left(xml.size() / 2) << notValid;
    QTest::newRow("XML with mismatched tags")
        << "h.xml" << QByteArray(xml).replace("</Region>", "</Area>") << notValid;
    QTest::newRow("XML that is not XML") << "i.xml" << QByteArray("Area=1\n") << notValid;
    // The blank line moved area 2's regions to row 3 and lost its shape, without a word.
    QTest::newRow("XML whose area note holds a blank line")
        << "j.xml"
        << QByteArray(xml).replace("<Area Id=\"2\">",
                                   "<Area Id=\"1\"><Note>first\n\nsecond</Note></Area>"
                                   "<Area Id=\"2\">")
        << notValid;
    QTest::newRow("missing old project") << "nowhere.ara" << QByteArray() << QStringList();
    QTest::newRow("missing sibling areas") << "nowhere.zar" << QByteArray() << QStringList();
    QTest::newRow("missing XML") << "nowhere.xml" << QByteArray() << QStringList();
    // A folder, or a file whose every read fails as on a failing stick, looked as if the command
    // had not been given.
    const QStringList notRead{QStringLiteral("The project file could not be read.")};
    QTest::newRow("XML that is a folder") << "folder.xml" << QByteArray() << notRead;
    QTest::newRow("old project whose read fails") << "failing.ara" << QByteArray() << notRead;
    QTest::newRow("sibling areas whose read fails") << "failing.zar" << QByteArray() << notRead;
    QTest::newRow("XML whose read fails") << "failing.xml" << QByteArray() << notRead;
}

void TestProjectImports::corruptedImportTouchesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);

    const QString path = m_dir.filePath(name);
    if (name.startsWith(QLatin1String("folder"))) {
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    } else if (name.startsWith(QLatin1String("failing"))) {
        // Reading this process's memory from its start fails every time with an I/O error.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    } else if (!name.startsWith(QLatin1String("nowhere"))) {
        QVERIFY(writeFile(path, bytes));
    }
    Project project;
    project.edit(QStringLiteral("a=3"), 1, polygonArea(1), QStringLiteral("In=1"));
    project.manager.setFilename(QStringLiteral("/current.arax"));
    const QStringList before = project.state();

    QVERIFY(!project.manager.importProject(path));
    QCOMPARE(project.messages(), messages);
    QCOMPARE(project.delegate.calls, QStringList());
    QCOMPARE(project.state(), before);
    QCOMPARE(project.manager.filename(), QStringLiteral("/current.arax"));
}

void TestProjectImports::exportFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<bool>("withSensor");

    QTest::newRow("parent is a file") << "blocker/p.xml" << qint64(-1) << true;
    QTest::newRow("target is a folder") << "folder.xml" << qint64(-1) << true;
    // A write cut short used to be reported as exported, leaving half a document.
    QTest::newRow("write cut by the file-size limit") << "old.xml" << qint64(64) << true;
    QTest::newRow("no sensor") << "old.xml" << qint64(-1) << false;
}

void TestProjectImports::exportFailureKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(qint64, sizeLimit);
    QFETCH(bool, withSensor);

    QTemporaryDir dir;
    const QByteArray old("<old/>");
    QVERIFY(writeFile(dir.filePath(QStringLiteral("old.xml")), old));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), "x"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xml")));
    const QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    Project project;
    if (!withSensor) {
        project.manager.setSensor(nullptr);
    }
    bool exported = false;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (sizeLimit >= 0) {
            limit.reset(new FileSizeLimit(rlim_t(sizeLimit)));
        }
        exported = project.manager.exportProject(dir.filePath(target));
    }
    QVERIFY(!exported);
    QCOMPARE(project.messages(), QStringList{kNotExported});
    QCOMPARE(readFile(dir.filePath(QStringLiteral("old.xml"))), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             entries);
}

QTEST_MAIN(TestProjectImports)
#include "tst_projectimports.moc"
