#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "cfbimage.h"
#include "logs/cfbcontainer.h"
#include "support/filesizelimit.h"

namespace {

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31 + seed * 7 + i / 509) & 0xFF);
    }
    return bytes;
}

// Streams as their paths name them ("A\\B\\C") with the bytes last written to each.
using Streams = QMap<QString, QByteArray>;

// Copies a finished container where the independent reader checks it, with a manifest of the
// storages and streams it must find and the bytes each stream must hold.
void keepForReader(const QString& name, const QString& fileName, const Streams& streams,
                   const QStringList& storages = {})
{
    QDir dir(QStringLiteral(SKARNEL_CFB_CHECK_DIR));
    dir.mkpath(QStringLiteral("."));
    const QString target = dir.filePath(name + QStringLiteral(".cfb"));
    QFile::remove(target);
    QVERIFY(QFile::copy(fileName, target));
    QJsonArray streamList;
    int n = 0;
    for (auto it = streams.begin(); it != streams.end(); ++it, ++n) {
        const QString dataName = QStringLiteral("%1.stream%2.bin").arg(name).arg(n);
        QFile data(dir.filePath(dataName));
        QVERIFY(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
        data.write(it.value());
        streamList.append(QJsonObject{
            {QStringLiteral("path"), QJsonArray::fromStringList(it.key().split(QLatin1Char('\\')))},
            {QStringLiteral("data"), dataName}});
    }
    QJsonArray storageList;
    for (const QString& storage : storages) {
        storageList.append(QJsonArray::fromStringList(storage.split(QLatin1Char('\\'))));
    }
    const QJsonObject manifest{{QStringLiteral("container"), name + QStringLiteral(".cfb")},
                               {QStringLiteral("streams"), streamList},
                               {QStringLiteral("storages"), storageList}};
    QFile file(dir.filePath(name + QStringLiteral(".json")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(manifest).toJson());
}

// The writer never leaves a free sector inside the file, and the FAT is no longer than it has
// to be.
void verifyCompact(const CfbImage& image)
{
    const QVector<qint32> fat = image.fat();
    for (qint64 s = 0; s < image.sectorCount(); ++s) {
        QVERIFY2(fat.value(s, -1) != -1, qPrintable(QStringLiteral("free sector %1").arg(s)));
    }
    for (int s = image.sectorCount(); s < fat.size(); ++s) {
        QCOMPARE(fat[s], -1);
    }
    QVERIFY(fat.size() - image.sectorCount() < 128);
}

}  // namespace

class TestCfbContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newFileWithOneEmptyStream();
    void smallStreamGoesToMiniStream();
    void largeStreamGrowsFat_data();
    void largeStreamGrowsFat();
    void beyondHeaderDifat_data();
    void beyondHeaderDifat();
    void names_data();
    void names();
    void directoryOrderAndLinks();
    void fifthEntryExtendsDirectory();
    void storagesAndCurrentDirectory();
    void rewritingReleasesSectors_data();
    void rewritingReleasesSectors();
    void miniStreamFullIsRefused();
    void failures_data();
    void failures();
    void stickyWriteFailure();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCfbContainer::initTestCase()
{
    // Only this run's containers go to the reader.
    QDir(QStringLiteral(SKARNEL_CFB_CHECK_DIR)).removeRecursively();
}

void TestCfbContainer::init()
{
    QVERIFY(m_dir.isValid());
}

void TestCfbContainer::newFileWithOneEmptyStream()
{
    CfbContainer container;
    QVERIFY(container.create(path(QStringLiteral("empty.xls"))));
    QCOMPARE(QFileInfo(path(QStringLiteral("empty.xls"))).size(), 1536);
    QCOMPARE(container.makeStream(QStringLiteral("Workbook")), 1);
    container.close();

    const CfbImage image = CfbImage::fromFile(path(QStringLiteral("empty.xls")));
    QCOMPARE(image.fileSize(), 1536);
    const QByteArray bytes = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QCOMPARE(image.sector(-1).left(8), bytes);
    QCOMPARE(image.u16(24), quint16(0x003B));
    QCOMPARE(image.u16(26), quint16(3));
    QCOMPARE(image.u16(28), quint16(0xFFFE));
    QCOMPARE(image.u16(30), quint16(9));
    QCOMPARE(image.u16(32), quint16(6));
    QCOMPARE(image.header(40), 0);
    QCOMPARE(image.header(44), 1);
    QCOMPARE(image.header(48), 1);
    QCOMPARE(image.header(56), 4096);
    QCOMPARE(image.header(60), -2);
    QCOMPARE(image.header(64), 0);
    QCOMPARE(image.header(68), -2);
    QCOMPARE(image.header(72), 0);
    QCOMPARE(image.headerDifat(0), 0);
    for (int i = 1; i < 109; ++i) {
        QCOMPARE(image.headerDifat(i), -1);
    }
    const QVector<qint32> fat = image.fat();
    QCOMPARE(fat.size(), 128);
    QCOMPARE(fat[0], -3);
    QCOMPARE(fat[1], -2);
    QCOMPARE(fat.count(-1), 126);

    const QVector<CfbImage::Entry> entries = image.directory();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].name, QStringLiteral("Root Entry"));
    QCOMPARE(entries[0].nameLength, 22);
    QCOMPARE(entries[0].type, 5);
    QCOMPARE(entries[0].child, 1);
    QCOMPARE(entries[0].start, -2);
    QCOMPARE(entries[1].name, QStringLiteral("Workbook"));
    QCOMPARE(entries[1].nameLength, 18);
    QCOMPARE(entries[1].type, 2);
    QCOMPARE(entries[1].colour, 1);
    QCOMPARE(entries[1].left, -1);
    QCOMPARE(entries[1].right, -1);
    QCOMPARE(entries[1].child, -1);
    QCOMPARE(entries[1].start, -2);
    QCOMPARE(entries[1].size, 0u);
    keepForReader(QStringLiteral("empty"), path(QStringLiteral("empty.xls")),
                  {{QStringLiteral("Workbook"), QByteArray()}});
}

void TestCfbContainer::smallStreamGoesToMiniStream()
{
    const QByteArray data = pattern(4095, 1);
    CfbContainer container;
    QVERIFY(container.create(path(QStringLiteral("mini.xls"))));
    QCOMPARE(container.makeStream(QStringLiteral("Workbook")), 1);
    QCOMPARE(container.writeStream(QStringLiteral("Workbook"), data.constData(), data.size()), 1);
    QCOMPARE(container.findEntry(QStringLiteral("Workbook"))->size, 4095u);
    container.close();

    const CfbImage image = CfbImage::fromFile(path(QStringLiteral("mini.xls")));
    QCOMPARE(image.fileSize(), 12 * 512);
    QCOMPARE(image.header(60), 3);
    QCOMPARE(image.header(64), 1);
    const QVector<CfbImage::Entry> entries = image.directory();
    QCOMPARE(entries[0].start, 2);
    QCOMPARE(entries[0].size, 4096u);
    QCOMPARE(image.chain(image.fat(), 2), (QVector<qint32>{2, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(image.fat()[3], -2);
    QCOMPARE(entries[1].start, 0);
    QCOMPARE(image.chain(image.miniFat(), 0).size(), 64);
    QCOMPARE(image.streamData(entries[1]), data);
    verifyCompact(image);
    keepForReader(QStringLiteral("mini4095"), path(QStringLiteral("mini.xls")),
                  {{QStringLiteral("Workbook"), data}});
}

void TestCfbContainer::largeStreamGrowsFat_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("secondFatSector");
    QTest::newRow("cutoff") << 4096 << false;
    QTest::newRow("fills the first FAT") << 126 * 512 << false;
    QTest::newRow("one byte more") << 126 * 512 + 1 << true;
    QTest::newRow("100 kB") << 100000 << true;
}

void TestCfbContainer::largeStreamGrowsFat()
{
    QFETCH(int, size);
    QFETCH(bool, secondFatSector);
    const QByteArray data = pattern(size, 2);
    const QString fileName = path(QStringLiteral("large.xls"));
    CfbContainer container;
    QVERIFY(container.create(fileName));
    QCOMPARE(container.makeStream(QStringLiteral("Workbook")), 1);
    QCOMPARE(container.writeStream(QStringLiteral("Workbook"), data.constData(), size), 1);
    container.close();

    const CfbImage image = CfbImage::fromFile(fileName);
    const CfbImage::Entry stream = image.directory().value(1);
    QCOMPARE(stream.start, 2);
    QCOMPARE(image.header(60), -2);
    const QVector<qint32> chain = image.chain(image.fat(), stream.start);
    const int sectors = (size + 511) / 512;
    QCOMPARE(chain.size(), sectors);
    QCOMPARE(image.headerDifat(1), secondFatSector ? 128 : -1);
    QCOMPARE(image.header(44), secondFatSector ? 2 : 1);
    if (secondFatSector) {
        QCOMPARE(image.fat()[128], -3);
        QVERIFY(!chain.contains(128));
        QCOMPARE(chain[125], 127);
        QCOMPARE(chain[126], 129);
    }
    QCOMPARE(image.sectorCount(), 2 + sectors + (secondFatSector ? 1 : 0));
    QCOMPARE(image.streamData(stream), data);
    verifyCompact(image);
    keepForReader(QStringLiteral("regular-%1").arg(size), fileName,
                  {{QStringLiteral("Workbook"), data}});
}

void TestCfbContainer::beyondHeaderDifat_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("difatSectors");
    // 109 FAT sectors describe a file of at most 7,143,936 bytes, header included.
    QTest::newRow("one DIFAT sector") << 7400000 << 1;
    QTest::newRow("two DIFAT sectors") << 15600000 << 2;
}

// Regression: with the header's 109 FAT slots full, further FAT sectors went unlisted.
void TestCfbContainer::beyondHeaderDifat()
{
    QFETCH(int, size);
    QFETCH(int, difatSectors);
    const QByteArray data = pattern(size, 3);
    const QString fileName = path(QStringLiteral("difat.xls"));
    CfbContainer container;
    QVERIFY(container.create(fileName));
    QCOMPARE(container.makeStream(QStringLiteral("Workbook")), 1);
    QCOMPARE(container.writeStream(QStringLiteral("Workbook"), data.constData(), size), 1);

    CfbImage image = CfbImage::fromFile(fileName);
    QCOMPARE(image.header(72), difatSectors);
    const QVector<qint32> fatSectors = image.fatSectors();
    QCOMPARE(fatSectors.size(), image.header(44));
    QVERIFY(fatSectors.size() > 109 + 127 * (difatSectors - 1));
    const QVector<qint32> fat = image.fat();
    for (qint32 sector : fatSectors) {
        QCOMPARE(fat[sector], -3);
    }
    qint32 difat = image.header(68);
    for (int d = 0; d < difatSectors; ++d) {
        QCOMPARE(fat.value(difat), -4);
        difat = image.i32((difat + 1) * 512 + 4 * 127);
    }
    QCOMPARE(difat, -2);
    QCOMPARE(image.streamData(image.directory().value(1)), data);
    verifyCompact(image);
    keepForReader(QStringLiteral("difat-%1").arg(difatSectors), fileName,
                  {{QStringLiteral("Workbook"), data}});

    // Shrinking the stream gives back the FAT and DIFAT sectors it no longer needs.
    const QByteArray small = pattern(5000, 4);
    QCOMPARE(container.writeStream(QStringLiteral("Workbook"), small.constData(), small.size()), 1);
    container.close();
    image = CfbImage::fromFile(fileName);
    QCOMPARE(image.header(72), 0);
    QCOMPARE(image.header(68), -2);
    QCOMPARE(image.header(44), 1);
    QCOMPARE(image.sectorCount(), 2 + 10);
    QCOMPARE(image.streamData(image.directory().value(1)), small);
    verifyCompact(image);
    keepForReader(QStringLiteral("difat-%1-shrunk").arg(difatSectors), fileName,
                  {{QStringLiteral("Workbook"), small}});
}

void TestCfbContainer::names_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("lastResult");
    const QString longest(31, QLatin1Char('n'));
    QTest::newRow("31 units") << QStringList{longest} << 1;
    QTest::newRow("32 units") << QStringList{longest + QLatin1Char('n')} << -5;
    QTest::newRow("twice") << QStringList{QStringLiteral("Workbook"), QStringLiteral("Workbook")}
                           << -6;
    QTest::newRow("from the root twice")
        << QStringList{QStringLiteral("Workbook"), QStringLiteral("\\Workbook")} << -6;
    QTest::newRow("no name") << QStringList{QString()} << -1;
    QTest::newRow("trailing backslash") << QStringList{QStringLiteral("Storage\\")} << -1;
    QTest::newRow("inside a stream")
        << QStringList{QStringLiteral("Workbook"), QStringLiteral("Workbook\\Inner")} << -6;
}

void TestCfbContainer::names()
{
    QFETCH(QStringList, paths);
    QFETCH(int, lastResult);
    CfbContainer container;
    QVERIFY(container.create(path(QStringLiteral("names.xls"))));
    int result = 0;
    int made = 0;
    for (const QString& p : paths) {
        result = container.makeStream(p);
        made += result == 1;
    }
    QCOMPARE(result, lastResult);
    // A refused name leaves the directory as it was.
    QCOMPARE(CfbImage::fromFile(path(QStringLiteral("names.xls"))).directory().size(), 1 + made);
}

void TestCfbContainer::directoryOrderAndLinks()
{
    const QString fileName = path(QStringLiteral("order.xls"));
    CfbContainer container;
    QVERIFY(container.create(fileName));
    // By length first, then by unsigned UTF-16 units: "B" (0x42) sorts before "a" (0x61).
    for (const char* name : {"zzz", "a", "yy", "B", "\xc3\xa9"}) {
        QCOMPARE(container.makeStream(QString::fromUtf8(name)), 1);
    }
    container.close();
    const CfbImage image = CfbImage::fromFile(fileName);
    const QVector<CfbImage::Entry> entries = image.directory();
    QStringList names;
    for (const CfbImage::Entry& entry : entries) {
        names << entry.name;
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Root Entry"), QStringLiteral("B"),
                                 QStringLiteral("a"), QString::fromUtf8("\xc3\xa9"),
                                 QStringLiteral("yy"), QStringLiteral("zzz")}));
    // Five children c0..c4: the middle one (index 3) is the root's child, a left chain below
    // it and a right chain above it.
    QCOMPARE(entries[0].child, 3);
    const QVector<QPair<qint32, qint32>> links{{-1, -1}, {1, -1}, {2, 4}, {-1, 5}, {-1, -1}};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(entries[k + 1].left, links[k].first);
        QCOMPARE(entries[k + 1].right, links[k].second);
        QCOMPARE(entries[k + 1].colour, 1);
    }
    Streams streams;
    for (int k = 1; k < names.size(); ++k) {
        streams.insert(names[k], QByteArray());
    }
    keepForReader(QStringLiteral("order"), fileName, streams);
}

// Regression: the tables were saved before the directory, so the sector a fifth entry takes
// was missing from the FAT on disk.
void TestCfbContainer::fifthEntryExtendsDirectory()
{
    const QString fileName = path(QStringLiteral("fifth.xls"));
    CfbContainer container;
    QVERIFY(container.create(fileName));
    for (const char* name : {"One", "Two", "Six"}) {
        QCOMPARE(container.makeStream(QLatin1String(name)), 1);
    }
    QCOMPARE(CfbImage::fromFile(fileName).sectorCount(), 2);
    QCOMPARE(container.makeStream(QStringLiteral("Four")), 1);
    container.close();
    const CfbImage image = CfbImage::fromFile(fileName);
    QCOMPARE(image.sectorCount(), 3);
    QCOMPARE(image.chain(image.fat(), 1), (QVector<qint32>{1, 2}));
    QCOMPARE(image.directory().size(), 5);
    verifyCompact(image);
    keepForReader(QStringLiteral("fifth"), fileName,
                  {{QStringLiteral("One"), QByteArray()},
                   {QStringLiteral("Two"), QByteArray()},
                   {QStringLiteral("Six"), QByteArray()},
                   {QStringLiteral("Four"), QByteArray()}});
}

void TestCfbContainer::storagesAndCurrentDirectory()
{
    const QString fileName = path(QStringLiteral("storages.xls"));
    const QByteArray deep = pattern(700, 5);
    const QByteArray top = pattern(5000, 6);
    CfbContainer container;
    QVERIFY(container.create(fileName));
    QCOMPARE(container.makeStorage(QStringLiteral("A")), 1);
    // The missing storage B is made on the way.
    QCOMPARE(container.makeStream(QStringLiteral("A\\B\\C")), 1);
    QCOMPARE(container.findEntry(QStringLiteral("\\A\\B"))->type, DirEntry::StorageType);
    QCOMPARE(container.changeDirectory(QStringLiteral("A\\B")), 1);
    QCOMPARE(container.writeStream(QStringLiteral("C"), deep.constData(), deep.size()), 1);
    QCOMPARE(container.changeDirectory(QStringLiteral("Missing")), -2);
    QCOMPARE(container.changeDirectory(QStringLiteral("C")), -2);
    QVERIFY(container.findEntry(QStringLiteral("C")));
    QCOMPARE(container.changeDirectory(QStringLiteral("..")), 1);
    QVERIFY(container.findEntry(QStringLiteral("B")));
    QCOMPARE(container.makeStream(QStringLiteral("\\Top")), 1);
    QVERIFY(container.findEntry(QStringLiteral("B")));
    QCOMPARE(container.changeDirectory(QStringLiteral("\\")), 1);
    QCOMPARE(container.writeStream(QStringLiteral("Top"), top.constData(), top.size()), 1);
    QCOMPARE(container.writeStream(QStringLiteral("A"), top.constData(), top.size()), -4);
    QCOMPARE(container.writeStream(QStringLiteral("Nothing"), top.constData(), top.size()), -4);
    container.close();

    const CfbImage image = CfbImage::fromFile(fileName);
    verifyCompact(image);
    keepForReader(QStringLiteral("storages"), fileName,
                  {{QStringLiteral("A\\B\\C"), deep}, {QStringLiteral("Top"), top}},
                  {QStringLiteral("A"), QStringLiteral("A\\B")});
}

void TestCfbContainer::rewritingReleasesSectors_data()
{
    QTest::addColumn<QStringList>("writes");
    // Each write is "stream=size"; sizes cross the mini stream cutoff both ways.
    QTest::newRow("regular to mini") << QStringList{"One=10000", "One=100"};
    QTest::newRow("mini to regular") << QStringList{"One=100", "One=10000"};
    QTest::newRow("regular shrinks") << QStringList{"One=100000", "Two=3000", "One=5000"};
    QTest::newRow("regular grows") << QStringList{"One=5000", "Two=9000", "One=90000"};
    QTest::newRow("mini shrinks beside another")
        << QStringList{"One=3000", "Two=2000", "One=70", "Two=4000"};
    QTest::newRow("mini emptied") << QStringList{"One=3000", "One=0"};
    QTest::newRow("everything back and forth") << QStringList{
        "One=200", "Two=70000", "Six=1000", "Two=64", "One=80000", "Six=0", "One=4096", "Two=4095"};
    QTest::newRow("across a FAT sector")
        << QStringList{"One=60000", "Two=20000", "One=600", "Two=70000", "One=0"};
}

void TestCfbContainer::rewritingReleasesSectors()
{
    QFETCH(QStringList, writes);
    const QString fileName = path(QStringLiteral("rewrite.xls"));
    CfbContainer container;
    QVERIFY(container.create(fileName));
    Streams streams;
    int seed = 10;
    for (const QString& write : writes) {
        const QString name = write.section(QLatin1Char('='), 0, 0);
        const QByteArray data = pattern(write.section(QLatin1Char('='), 1).toInt(), ++seed);
        if (!streams.contains(name)) {
            QCOMPARE(container.makeStream(name), 1);
        }
        QCOMPARE(container.writeStream(name, data.constData(), data.size()), 1);
        streams[name] = data;

        const CfbImage image = CfbImage::fromFile(fileName);
        verifyCompact(image);
        for (const CfbImage::Entry& entry : image.directory().mid(1)) {
            QCOMPARE(image.streamData(entry), streams.value(entry.name));
        }
    }
    container.close();
    keepForReader(QStringLiteral("rewrite-%1").arg(QTest::currentDataTag()).replace(' ', '-'),
                  fileName, streams);
}

void TestCfbContainer::miniStreamFullIsRefused()
{
    const QString fileName = path(QStringLiteral("full.xls"));
    const QByteArray data = pattern(4095, 7);
    CfbContainer container;
    QVERIFY(container.create(fileName));
    for (const char* name : {"One", "Two", "Six"}) {
        QCOMPARE(container.makeStream(QLatin1String(name)), 1);
    }
    QCOMPARE(container.writeStream(QStringLiteral("One"), data.constData(), data.size()), 1);
    QCOMPARE(container.writeStream(QStringLiteral("Two"), data.constData(), data.size()), 1);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QCOMPARE(container.writeStream(QStringLiteral("Six"), data.constData(), 1),
             int(CfbContainer::MiniStreamFull));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // Room that the stream's own chain gives back still counts.
    QCOMPARE(container.writeStream(QStringLiteral("Two"), data.constData(), 64), 1);
    QCOMPARE(container.writeStream(QStringLiteral("Six"), data.constData(), 1000), 1);
    container.close();
    keepForReader(QStringLiteral("minifull"), fileName,
                  {{QStringLiteral("One"), data},
                   {QStringLiteral("Two"), data.left(64)},
                   {QStringLiteral("Six"), data.left(1000)}});
}

void TestCfbContainer::failures_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder that is a file") << QStringLiteral("plain/book.xls");
    QTest::newRow("missing folder") << QStringLiteral("missing/book.xls");
}

void TestCfbContainer::failures()
{
    QFETCH(QString, target);
    QFile plain(path(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    CfbContainer container;
    QVERIFY(!container.create(path(target)));
    QVERIFY(!container.isOpen());
    QCOMPARE(container.makeStream(QStringLiteral("Workbook")), int(CfbContainer::FileError));
    QCOMPARE(container.writeStream(QStringLiteral("Workbook"), "x", 1),
             int(CfbContainer::FileError));
    QVERIFY(!container.findEntry(QStringLiteral("Workbook")));
}

void TestCfbContainer::stickyWriteFailure()
{
    const QByteArray data = pattern(200000, 8);
    CfbContainer container;
    {
        // Too small even for a new file's three blocks.
        FileSizeLimit limit(1000);
        QVERIFY(!container.create(path(QStringLiteral("tiny.xls"))));
    }
    {
        FileSizeLimit limit(64 * 1024);
        QVERIFY(container.create(path(QStringLiteral("cut.xls"))));
        QCOMPARE(container.makeStream(QStringLiteral("Workbook")), 1);
        QCOMPARE(container.writeStream(QStringLiteral("Workbook"), data.constData(), data.size()),
                 int(CfbContainer::FileError));
    }
    // The file is incomplete: later calls keep saying so rather than reporting success.
    QCOMPARE(container.writeStream(QStringLiteral("Workbook"), data.constData(), 100),
             int(CfbContainer::FileError));
    QCOMPARE(container.makeStream(QStringLiteral("Other")), int(CfbContainer::FileError));
    QVERIFY(container.create(path(QStringLiteral("again.xls"))));
    QCOMPARE(container.makeStream(QStringLiteral("Workbook")), 1);
}

QTEST_GUILESS_MAIN(TestCfbContainer)
#include "tst_cfbcontainer.moc"
