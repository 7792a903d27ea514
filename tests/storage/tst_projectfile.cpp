#include <QtTest>

#include "sensor/qzellaprotocol.h"
#include "storage/projectfilecodec.h"

namespace {

ProjectFileContent sampleContent()
{
    ProjectFileContent content;
    content.productName = QStringLiteral("ZX-EMU-40");
    content.applicationVersion = QStringLiteral("3.4.1");
    content.applicationRevision = QStringLiteral("3335");
    content.settingsPerArea = true;
    content.supportsDetached = false;
    content.settings = QStringLiteral("response_time=60\nrestart_mode=0");
    content.areaInputMap = QStringLiteral("Input0=1");
    content.areas = QStringLiteral("Area=0\nType=1\n\nArea=1\nType=2:Points=1,2|3,4");
    return content;
}

// A text whose last line is "[Checksum]", closed with its digits.
QString closed(const QString& body)
{
    return body + QString::fromLatin1(QZelLAProtocol::checksum(body.toLatin1()));
}

// A project whose checksum digits hold a letter, so that their letter case matters.
QString projectWithLetterInChecksum()
{
    ProjectFileContent content = sampleContent();
    for (int i = 0;; ++i) {
        content.applicationRevision = QString::number(i);
        const QString text = ProjectFileCodec::compose(content);
        if (text.right(4) != text.right(4).toLower()) {
            return text;
        }
    }
}

}  // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void composeWritesSectionsInOrder_data();
    void composeWritesSectionsInOrder();
    void checksum_data();
    void checksum();
    void sections_data();
    void sections();
    void roundTrip_data();
    void roundTrip();
    void storedBytes_data();
    void storedBytes();
};

void TestProjectFile::composeWritesSectionsInOrder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("lines");

    const QStringList head{"[Information]",
                           "Sensor_model=ZX-EMU-40",
                           "App_version=3.4.1",
                           "App_revision=3335",
                           "Settings_per_area=true",
                           "Supports_detached=false",
                           "",
                           "[Settings]"};
    const QStringList tail{
        "[AreaInputMapSettings]", "Input0=1", "", "[Areas]", "Area=0", "Type=1", "", "Area=1",
        "Type=2:Points=1,2|3,4",  ""};
    QTest::newRow("without command")
        << QString() << "response_time=60\nrestart_mode=0"
        << head + QStringList{"response_time=60", "restart_mode=0", ""} + tail +
               QStringList{"[Checksum]"};
    QTest::newRow("with command") << "#PD1234\n#PE5678\n"
                                  << "response_time=60\nrestart_mode=0"
                                  << head + QStringList{"response_time=60", "restart_mode=0", ""} +
                                         tail +
                                         QStringList{"[Command]", "#PD1234", "#PE5678", "",
                                                     "[Checksum]"};
    QTest::newRow("content ending in a line feed leaves two empty lines")
        << QString() << "response_time=60\n"
        << head + QStringList{"response_time=60", "", ""} + tail + QStringList{"[Checksum]"};
}

void TestProjectFile::composeWritesSectionsInOrder()
{
    QFETCH(QString, command);
    QFETCH(QString, settings);
    QFETCH(QStringList, lines);
    ProjectFileContent content = sampleContent();
    content.command = command;
    content.settings = settings;

    const QString text = ProjectFileCodec::compose(content);
    QStringList written = text.split(QLatin1Char('\n'));
    const QString digits = written.takeLast();
    QCOMPARE(written, lines);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{4}$")).match(digits).hasMatch());
    QCOMPARE(digits.toLatin1(), QZelLAProtocol::checksum(text.chopped(4).toLatin1()));
}

void TestProjectFile::checksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    const QString text = ProjectFileCodec::compose(sampleContent());
    QTest::newRow("as written") << text << true;
    QTest::newRow("line feed after the digits") << text + "\n" << true;
    QTest::newRow("blanks and tabs after the digits") << text + " \t \r\n\n" << true;
    QTest::newRow("blank lines before the first header") << "\n  \n\t" + text << true;
    QTest::newRow("line ends converted to CR LF") << QString(text).replace("\n", "\r\n") << false;
    const QString lettered = projectWithLetterInChecksum();
    QTest::newRow("upper-case digits") << lettered << true;
    QTest::newRow("lower-case digits")
        << lettered.chopped(4) + lettered.right(4).toLower() << false;
    QString changed = text;
    changed[changed.indexOf("Points=1") + 7] = QLatin1Char('7');
    QTest::newRow("one digit of an area changed") << changed << false;
    QTest::newRow("header renamed")
        << QString(text).replace("[Information]", "[Informatio]") << false;
    QTest::newRow("blank inserted before the checksum header")
        << QString(text).replace("\n[Checksum]", "\n [Checksum]") << false;
    QTest::newRow("line appended to a section")
        << QString(text).replace("Input0=1\n", "Input0=1\nInput1=2\n") << false;
    QTest::newRow("digits missing") << text.chopped(4) << false;
    QTest::newRow("one digit missing") << text.chopped(1) << false;
    QTest::newRow("fewer than five characters") << closed(QString()).left(4) << false;
    QTest::newRow("five characters with their checksum") << closed(QStringLiteral("A")) << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only white space") << QStringLiteral(" \n\t ") << false;
}

void TestProjectFile::checksum()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ProjectSections sections;
    QCOMPARE(ProjectFileCodec::parse(text, &sections), valid);
    if (!valid) {
        // A refused file delivers nothing at all.
        QVERIFY(sections.information.isEmpty());
        QVERIFY(sections.settings.isEmpty());
        QVERIFY(sections.areas.isEmpty());
    }
}

void TestProjectFile::sections_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("information");
    QTest::addColumn<QStringList>("masterSlave");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<QStringList>("command");

    QTest::newRow("blanks between brackets and name")
        << "[Information]\nSensor_model=A\n[ Areas ]\nArea=1\n[Checksum]\n"
        << QStringList{"Sensor_model=A"} << QStringList() << QStringList{"Area=1"} << QStringList();
    QTest::newRow("repeated header starts afresh")
        << "[Information]\nx=1\n[Areas]\nArea=1\n[Settings]\na=1\n[Areas]\nArea=2\n\n"
           "[Checksum]\n"
        << QStringList{"x=1"} << QStringList() << QStringList{"Area=2", ""} << QStringList();
    QTest::newRow("master and slave section delivered")
        << "[Information]\n[MasterSlaveSettings]\nSlave1=2\n[Checksum]\n"
        << QStringList() << QStringList{"Slave1=2"} << QStringList() << QStringList();
    QTest::newRow("lines trimmed, empty lines kept")
        << "[Information]\n  Sensor_model=A \t\n\n[Areas]\n\tArea=1\n\n\nArea=2\n[Checksum]\n"
        << QStringList{"Sensor_model=A", ""} << QStringList()
        << QStringList{"Area=1", "", "", "Area=2"} << QStringList();
    QTest::newRow("unknown sections and lines before the first header dropped")
        << "stray\n[Information]\nx=1\n[Extra]\ny=2\n[Command]\n#PD\n[Checksum]\n"
        << QStringList{"x=1"} << QStringList() << QStringList() << QStringList{"#PD"};
}

void TestProjectFile::sections()
{
    QFETCH(QString, body);
    QFETCH(QStringList, information);
    QFETCH(QStringList, masterSlave);
    QFETCH(QStringList, areas);
    QFETCH(QStringList, command);
    ProjectSections sections;
    sections.settings << QStringLiteral("kept");
    QVERIFY(ProjectFileCodec::parse(closed(body), &sections));
    QCOMPARE(sections.information, information);
    QCOMPARE(sections.masterSlaveSettings, masterSlave);
    QCOMPARE(sections.areas, areas);
    QCOMPARE(sections.command, command);
    // Readers append to what the caller holds.
    QCOMPARE(sections.settings.value(0), QStringLiteral("kept"));
}

void TestProjectFile::roundTrip_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("without command") << QString();
    QTest::newRow("with command") << QStringLiteral("#PD\n#AS\n#PE\n");
}

void TestProjectFile::roundTrip()
{
    QFETCH(QString, command);
    ProjectFileContent content = sampleContent();
    content.command = command;
    const QString text = ProjectFileCodec::compose(content);

    ProjectSections sections;
    QVERIFY(ProjectFileCodec::parse(text, &sections));
    QCOMPARE(sections.information,
             QStringList({"Sensor_model=ZX-EMU-40", "App_version=3.4.1", "App_revision=3335",
                          "Settings_per_area=true", "Supports_detached=false", ""}));
    // Joined, each content text comes back with the line feed that ended it.
    QCOMPARE(sections.settings.join('\n'), content.settings + '\n');
    QCOMPARE(sections.areaInputMapSettings.join('\n'), content.areaInputMap + '\n');
    QCOMPARE(sections.areas.join('\n'), content.areas + '\n');
    QCOMPARE(sections.command.isEmpty(), command.isNull());
    if (!command.isNull()) {
        QCOMPARE(sections.command.join('\n'), command);
    }
    QVERIFY(sections.masterSlaveSettings.isEmpty());
}

void TestProjectFile::storedBytes_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("ASCII") << QStringLiteral("Dock");
    QTest::newRow("Latin-1 accents") << QStringLiteral("Entr\u00e9e");
    QTest::newRow("Japanese") << QStringLiteral("\u5165\u53e3");
}

void TestProjectFile::storedBytes()
{
    QFETCH(QString, label);
    ProjectFileContent content = sampleContent();
    content.areas = QStringLiteral("Area=1\nLabel=%1").arg(label);
    const QString text = ProjectFileCodec::compose(content);
    const QString read = ProjectFileCodec::decode(ProjectFileCodec::encode(text));
    QCOMPARE(read, text);
    ProjectSections sections;
    QVERIFY(ProjectFileCodec::parse(read, &sections));
    QCOMPARE(sections.areas.value(1), QStringLiteral("Label=%1").arg(label));

    // A file stored in a Western 8-bit encoding reads with the checksum it was written with.
    if (QString::fromLatin1(label.toLatin1()) == label) {
        ProjectSections latin;
        const QString fromLatin = ProjectFileCodec::decode(text.toLatin1());
        QVERIFY(ProjectFileCodec::parse(fromLatin, &latin));
        QCOMPARE(latin.areas.value(1), QStringLiteral("Label=%1").arg(label));
    }
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
