// Project files of every format that bring more areas or regions than any sensor holds: they are
// refused before they reach the area table, and those at the limit still open.
#include <QTemporaryDir>
#include <QtTest>

#include "projectfixture.h"
#include "storage/projectfilecodec.h"

using ProjectFixture::writeFile;

namespace {

const QString kNotValid = QStringLiteral("The project file is not valid.");

enum class Operation
{
    Open,
    Import
};

// A project file with a valid checksum whose areas have `regions` regions each.
QByteArray projectFile(int areas, int regions)
{
    QString text;
    for (int id = 0; id < areas; ++id) {
        if (id > 0) {
            text += QStringLiteral("\n\n");
        }
        text += QStringLiteral("Area=%1").arg(id);
        for (int i = 0; i < regions; ++i) {
            text += QStringLiteral("\nType=3:Id=%1:Points=0,1000|1000,1000|0,2000").arg(i);
        }
    }
    ProjectFileContent content;
    content.productName = QStringLiteral("ZX-EMU-40");
    content.applicationVersion = QStringLiteral("3.4.1");
    content.applicationRevision = QStringLiteral("3335");
    content.settings = QStringLiteral("a=5");
    content.areas = text;
    return ProjectFileCodec::encode(ProjectFileCodec::compose(content));
}

// An old project file of `areas` short sections.
QByteArray oldProjectFile(int areas)
{
    QByteArray section;
    for (int line = 1; line < 28; ++line) {
        switch (line) {
            case 17:
                section += "\n500";
                break;
            case 19:
                section += "\n600";
                break;
            case 21:
                section += "\n1";
                break;
            case 27:
                section += "\n0";
                break;
            default:
                section += line >= 3 && line <= 15 && line % 2 == 1 ? "\n1000 900" : "\nlabel";
        }
    }
    QByteArray text;
    for (int area = 1; area <= areas; ++area) {
        text += "[Area" + QByteArray::number(area) + "]" + section + "\n\n";
    }
    return text;
}

// A sibling tool's areas file: `areas` blocks of `regions` region lines each.
QByteArray siblingFile(int areas, int regions)
{
    QByteArray text = "Name: generated\n";
    for (int area = 0; area < areas; ++area) {
        for (int region = 0; region < regions; ++region) {
            text += "1001,1001,1002,1001,1001,1002\n";
        }
        text += '\n';
    }
    return text;
}

QByteArray xmlFile(int regions)
{
    QByteArray text = "<?xml version=\"1.0\"?><Skarnel><Areas><Area Id=\"1\">";
    for (int region = 0; region < regions; ++region) {
        text += "<Region Id=\"" + QByteArray::number(region) + "\"><Type>2</Type></Region>";
    }
    return text + "</Area></Areas></Skarnel>";
}

}  // namespace

Q_DECLARE_METATYPE(Operation)

class TestOversizedProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedBeforeTheTable_data();
    void refusedBeforeTheTable();
    void takenAtTheLimit_data();
    void takenAtTheLimit();
    void xmlKeepsTheSensorCounts();

private:
    QTemporaryDir m_dir;
};

void TestOversizedProjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOversizedProjects::refusedBeforeTheTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Operation>("operation");

    // One area of a few hundred thousand regions overflowed the stack when the table was
    // destroyed, and its region count was given to every row first. About a megabyte each:
    // a file does not need more to be refused.
    const QByteArray huge = projectFile(2, 20000);
    QTest::newRow("project of 40,000 regions, opened") << "huge.arax" << huge << Operation::Open;
    QTest::newRow("project of 40,000 regions, imported") << "huge.arx" << huge << Operation::Import;
    QTest::newRow("project with 17 regions in an area")
        << "regions.arax" << projectFile(3, 17) << Operation::Open;
    QTest::newRow("project of 101 areas") << "areas.arax" << projectFile(101, 1) << Operation::Open;
    QTest::newRow("old project of 5,000 areas")
        << "huge.ara" << oldProjectFile(5000) << Operation::Import;
    QTest::newRow("old project of 100 areas besides area 0")
        << "areas.ara" << oldProjectFile(100) << Operation::Import;
    QTest::newRow("sibling areas of 30,000 regions in one block")
        << "huge.zar" << siblingFile(1, 30000) << Operation::Import;
    QTest::newRow("sibling areas with 17 regions in a block")
        << "regions.zar" << siblingFile(2, 17) << Operation::Import;
    QTest::newRow("sibling areas of 100 areas besides area 0")
        << "areas.zar" << siblingFile(100, 1) << Operation::Import;
}

void TestOversizedProjects::refusedBeforeTheTable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Operation, operation);

    const QString path = m_dir.filePath(name);
    QVERIFY(writeFile(path, bytes));
    Project project(4, 3);
    const QStringList before = project.state();

    const bool read = operation == Operation::Open ? project.manager.openProject(path)
                                                   : project.manager.importProject(path);
    QVERIFY(!read);
    QCOMPARE(project.messages(), QStringList{kNotValid});
    // A project file said nothing of why it was refused; the other kinds know no more.
    const bool ownFormat =
        name.endsWith(QLatin1String(".arax")) || name.endsWith(QLatin1String(".arx"));
    QCOMPARE(project.dialogs.requests().first().informativeText,
             ownFormat ? QStringLiteral("It holds more areas or regions than a sensor does.")
                       : QString());
    QCOMPARE(project.delegate.calls, QStringList());
    QCOMPARE(project.state(), before);
}

void TestOversizedProjects::takenAtTheLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("regionCount");

    QTest::newRow("project of 100 areas of 16 regions")
        << "full.arax" << projectFile(100, 16) << Operation::Open << 16;
    QTest::newRow("old project of 99 areas besides area 0")
        << "full.ara" << oldProjectFile(99) << Operation::Import << 3;
    QTest::newRow("sibling areas of 16 regions in a block")
        << "full.zar" << siblingFile(3, 16) << Operation::Import << 16;
}

void TestOversizedProjects::takenAtTheLimit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Operation, operation);
    QFETCH(int, regionCount);

    const QString path = m_dir.filePath(name);
    QVERIFY(writeFile(path, bytes));
    Project project(4, 3);
    const bool read = operation == Operation::Open ? project.manager.openProject(path)
                                                   : project.manager.importProject(path);
    QVERIFY(read);
    QCOMPARE(project.messages(), QStringList());
    QCOMPARE(project.areas.localArea(1)->size(), regionCount);
}

void TestOversizedProjects::xmlKeepsTheSensorCounts()
{
    // The XML reader drops what the sensor cannot hold instead of refusing it.
    const QString path = m_dir.filePath(QStringLiteral("huge.xml"));
    QVERIFY(writeFile(path, xmlFile(20000)));
    Project project(4, 3);
    QVERIFY(project.manager.importProject(path));
    // No refusal; only the note that the file, which holds no settings, left them as they were.
    QCOMPARE(project.messages(), QStringList{QStringLiteral("Project is imported.")});
    QCOMPARE(project.areas.regionCount(), 3);
    QCOMPARE(project.areas.localArea(1)->size(), 3);
}

QTEST_MAIN(TestOversizedProjects)
#include "tst_oversizedprojects.moc"
