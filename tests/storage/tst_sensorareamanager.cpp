// Reading and writing all areas, and single areas, between the area table and the emulated
// sensor: progress and cancel, the sensor's commit verdict, and what a failed transfer leaves.
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "storage/areaactionrequests.h"
#include "storage/sensorareamanager.h"
#include "support/emulatordevice.h"
#include "support/scripteduserdialogs.h"
#include "support/sentcommand.h"

namespace {

const QString kArc = QStringLiteral("Type=1:Points=0,1000|-1000,0");
const QString kRectangle = QStringLiteral("Type=2:Points=500,2000|500,1000|-500,1000|-500,2000");

}  // namespace

class TestSensorAreaManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorFlags_data();
    void errorFlags();
    void loadReadsEveryAreaButTheLaserOffArea();
    void cancelStopsAtTheNextRow();
    void linkDroppedMidRead();
    void writeAllWritesChangedRows();
    void cancelledWriteKeepsTheRestChanged();
    void readAllReplacesBothCopies();
    void writeAllOnAProjectInSync_data();
    void writeAllOnAProjectInSync();
    void commitVerdict_data();
    void commitVerdict();
    void ownWriteFailureKeepsItsMark();
    void linkDroppedMidWrite();
    void withoutCommitRowsAreCleanAfterTheirWrites();
    void singleAreas();
    void singleReadAfterWritingFewerRegions();
    void noSecondTransferWhileOneRuns();

private:
    bool start(const QString& model);
    void edit(int row, const QString& region = kRectangle);
    QStringList sent(const QByteArray& prefix) const;
    /// Calls `action` once, when the first command starting with `prefix` goes out.
    void onFirst(const QByteArray& prefix, const std::function<void()>& action);

    EmulatorDevice m_sensor;
    RegionFactory m_factory;
    std::unique_ptr<AreaTableModel> m_table;
    std::unique_ptr<SensorAreaManager> m_manager;
    ScriptedUserDialogs m_dialogs;
    QList<QByteArray> m_frames;
};

void TestSensorAreaManager::init()
{
    m_dialogs = ScriptedUserDialogs();
    m_frames.clear();
}

void TestSensorAreaManager::cleanup()
{
    m_manager.reset();
    m_table.reset();
    m_sensor.emulator().stop();
}

bool TestSensorAreaManager::start(const QString& model)
{
    if (!m_sensor.start(EmulatorProcess::Tcp, model, {"--fault", "strict on"})) {
        qWarning() << m_sensor.errorString();
        return false;
    }
    const AreaGeometry geometry = geometryOf(m_sensor.device());
    const KivInformation* information = m_sensor.device().getInformation(false);
    m_table = std::make_unique<AreaTableModel>();
    m_table->setRegionFactory(&m_factory);
    m_table->setParametersModel(jsonArray(kAreaParameters));
    m_table->setRegionParametersModel(jsonArray(kRegionParameters));
    m_table->setFieldOfView(geometry.fieldOfView);
    m_table->setMinRange(geometry.minRange);
    m_table->setMaxRange(geometry.maxRange);
    m_table->setRangeResolution(geometry.resolution);
    m_table->setSupportsDetached(geometry.detached);
    m_table->setSectionsSupport(geometry.sections);
    m_table->setExcludedSupport(geometry.excluded);
    m_table->setRegionCount(information->maxRegions());
    m_table->setItemCount(information->maxAreas());
    m_manager = std::make_unique<SensorAreaManager>();
    m_manager->setDialogs(&m_dialogs);
    m_manager->setSensor(&m_sensor.device());
    m_manager->setAreaModel(m_table.get());
    connect(m_sensor.link(), &QZelConnection::dataSent, this,
            [this](const QByteArray& frame) { m_frames.append(sentCommand(frame)); });
    // What the main window does on connecting: the sensor's areas become the project's.
    if (!m_manager->loadRemoteAreas()) {
        return false;
    }
    m_table->resetAreas();
    m_frames.clear();
    return m_dialogs.requests().isEmpty();
}

void TestSensorAreaManager::edit(int row, const QString& region)
{
    m_table->localArea(row)->at(0)->setContent(region, QStringList());
}

QStringList TestSensorAreaManager::sent(const QByteArray& prefix) const
{
    QStringList commands;
    for (const QByteArray& frame : m_frames) {
        if (frame.startsWith(prefix)) {
            commands.append(QString::fromLatin1(frame.left(prefix.size() + 3)));
        }
    }
    return commands;
}

void TestSensorAreaManager::onFirst(const QByteArray& prefix, const std::function<void()>& action)
{
    auto done = std::make_shared<bool>(false);
    connect(m_sensor.link(), &QZelConnection::dataSent, this,
            [prefix, action, done](const QByteArray& frame) {
                if (!*done && sentCommand(frame).startsWith(prefix)) {
                    *done = true;
                    action();
                }
            });
}

void TestSensorAreaManager::errorFlags_data()
{
    QTest::addColumn<QByteArray>("failures");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("regions");
    QTest::addColumn<QVector<bool>>("flags");

    QTest::newRow("one region of area 2")
        << QByteArray("000010000") << 4 << 3 << QVector<bool>{false, true, false};
    QTest::newRow("none") << QByteArray("000000") << 3 << 3 << QVector<bool>{false, false};
    QTest::newRow("one short") << QByteArray("00001000") << 4 << 3
                               << QVector<bool>{true, true, true};
    QTest::newRow("failed exchange") << QByteArray() << 3 << 1 << QVector<bool>{true, true};
    QTest::newRow("laser-off area alone") << QByteArray() << 1 << 3 << QVector<bool>();
    // Their product used to overflow to 0, which an empty string matched: nothing refused.
    QTest::newRow("counts beyond an int together")
        << QByteArray() << 65537 << 65536 << QVector<bool>(65536, true);
}

void TestSensorAreaManager::errorFlags()
{
    QFETCH(QByteArray, failures);
    QFETCH(int, areas);
    QFETCH(int, regions);
    QFETCH(QVector<bool>, flags);
    QCOMPARE(SensorAreaManager::areaErrorFlags(failures, areas, regions), flags);
}

void TestSensorAreaManager::loadReadsEveryAreaButTheLaserOffArea()
{
    QVERIFY(start(QStringLiteral("full")));
    m_table->remoteArea(0)->at(0)->setParametersContent({"OnDelay=5"});
    QVERIFY(m_manager->loadRemoteAreas());
    QCOMPARE(m_frames.size(), 31 * 3);
    QCOMPARE(sent("AR0").first(), QStringLiteral("AR010"));
    QCOMPARE(sent("AR00").size(), 0);
    QVERIFY(m_table->remoteArea(0)->isUnset());
    // The emulated sensor's default region: an arc of 2000 mm.
    QVERIFY(m_table->remoteContent(1).contains(QStringLiteral("Type=1:")));
    QVERIFY(!m_manager->progressOverlay().isVisible());
    QVERIFY(!m_manager->isTransferring());
}

void TestSensorAreaManager::cancelStopsAtTheNextRow()
{
    QVERIFY(start(QStringLiteral("full")));
    for (int row = 1; row < m_table->rowCount(); ++row) {
        edit(row);
        m_table->cleanArea(row);
    }
    const QString stale = m_table->remoteContent(9);
    onFirst("AR07", [this] { emit m_manager->progressOverlay().operationCanceled(); });
    QVERIFY(!m_manager->loadRemoteAreas());
    QCOMPARE(sent("AR").last(), QStringLiteral("AR072"));
    QCOMPARE(m_table->remoteArea(8)->size(), 3);
    QCOMPARE(m_table->remoteContent(9), stale);
    QVERIFY(!m_table->hasAreaError(7));
    // The rows not read kept what an earlier read left, and were not marked: copied over the
    // local copies they passed for the sensor's areas.
    for (int row = 8; row < m_table->rowCount(); ++row) {
        QVERIFY2(m_table->hasAreaError(row), qPrintable(QString::number(row)));
    }
    QCOMPARE(m_dialogs.requests().size(), 0);
}

void TestSensorAreaManager::linkDroppedMidRead()
{
    QVERIFY(start(QStringLiteral("full")));
    QVERIFY(m_sensor.control("drop AR"));
    QVERIFY(m_manager->loadRemoteAreas());
    QVERIFY(!m_table->hasAreaError(0));
    for (int row = 1; row < m_table->rowCount(); ++row) {
        QVERIFY(m_table->hasAreaError(row));
    }
    QCOMPARE(m_dialogs.requests().size(), 1);
    QVERIFY(m_dialogs.requests().at(0).text.startsWith(
        QStringLiteral("Area reading had errors.\nPlease configure the following areas again:\n"
                       "Area 1\nArea 2\n")));
}

void TestSensorAreaManager::writeAllWritesChangedRows()
{
    QVERIFY(start(QStringLiteral("full")));
    edit(2);
    edit(5, kArc);
    const QString written = m_table->localContent(5);
    m_manager->writeAllToSensor();
    QCOMPARE(sent("AW"), QStringList({"AW020", "AW021", "AW022", "AW050", "AW051", "AW052"}));
    QCOMPARE(m_frames.last(), QByteArray("AC"));
    QVERIFY(!m_table->hasChangedAreas());
    QCOMPARE(m_dialogs.requests().size(), 0);

    QVERIFY(m_manager->loadRemoteAreas());
    QCOMPARE(m_table->remoteContent(5), written);
}

void TestSensorAreaManager::cancelledWriteKeepsTheRestChanged()
{
    QVERIFY(start(QStringLiteral("full")));
    for (int row = 1; row < 10; ++row) {
        edit(row);
    }
    bool overlayShown = false;
    onFirst("AW05", [this, &overlayShown] {
        overlayShown = m_manager->progressOverlay().isVisible();
        emit m_manager->progressOverlay().operationCanceled();
    });
    m_manager->writeAllToSensor();
    QVERIFY(overlayShown);
    QVERIFY(!m_manager->progressOverlay().isVisible());
    QCOMPARE(sent("AW").last(), QStringLiteral("AW052"));
    // The commit still runs for what was written.
    QCOMPARE(m_frames.last(), QByteArray("AC"));
    for (int row = 1; row < 10; ++row) {
        QCOMPARE(m_table->isAreaChanged(row), row > 5);
        QVERIFY(!m_table->hasAreaError(row));
    }
}

void TestSensorAreaManager::readAllReplacesBothCopies()
{
    QVERIFY(start(QStringLiteral("full")));
    edit(4);
    m_manager->writeOneAreaToSensor(4);
    edit(4, kArc);
    edit(9, kArc);
    m_manager->readAllFromSensor();
    QCOMPARE(sent("AR").size(), 31 * 3);
    QVERIFY(!m_table->hasChangedAreas());
    QVERIFY(m_table->localContent(4).contains(QStringLiteral("Type=2:")));
    QCOMPARE(m_dialogs.requests().size(), 0);
}

void TestSensorAreaManager::writeAllOnAProjectInSync_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsWritten");

    QTest::newRow("no") << int(QMessageBox::No) << 0;
    QTest::newRow("yes") << int(QMessageBox::Yes) << 31;
}

void TestSensorAreaManager::writeAllOnAProjectInSync()
{
    QFETCH(int, answer);
    QFETCH(int, rowsWritten);
    QVERIFY(start(QStringLiteral("full")));
    m_dialogs.answer(QMessageBox::StandardButton(answer));
    m_manager->writeAllToSensor();
    QCOMPARE(m_dialogs.requests().size(), 1);
    QCOMPARE(m_dialogs.requests().at(0).text,
             QStringLiteral("The current project is in sync with the sensor.\n"
                            "Do you want to write area anyway?"));
    QCOMPARE(m_dialogs.requests().at(0).defaultButton, QMessageBox::No);
    QCOMPARE(sent("AW").size(), rowsWritten * 3);
    QCOMPARE(sent("AC").size(), rowsWritten ? 1 : 0);
}

void TestSensorAreaManager::commitVerdict_data()
{
    QTest::addColumn<QByteArrayList>("controls");
    QTest::addColumn<QVector<int>>("errorRows");
    QTest::addColumn<QString>("message");

    QTest::newRow("one region refused") << QByteArrayList{"reject 2 1"} << QVector<int>{2}
                                        << QStringLiteral("Area writing had errors.\nArea 2");
    // The sensor reverted the refused areas and the garbled verdict was asked for again: the
    // second commit came back "00" and every row passed for kept, without a word.
    QTest::newRow("refused, verdict garbled")
        << QByteArrayList{"revert on", "reject 2 1", "corrupt AC"} << QVector<int>{2}
        << QStringLiteral("Area writing had errors.\nArea 2");
    QTest::newRow("string of the wrong length")
        << QByteArrayList{"reject 2 1", "answer AF 0101"} << QVector<int>() << QString();
    QTest::newRow("failed exchange")
        << QByteArrayList{"reject 2 1", "status AF 10"} << QVector<int>() << QString();
    // A refused commit whose string named no region used to leave every row as written.
    QTest::newRow("refused, nothing named")
        << QByteArrayList{"reject 2 1", "answer AF " + QByteArray(31 * 3, '0')} << QVector<int>()
        << QString();
}

void TestSensorAreaManager::commitVerdict()
{
    QFETCH(QByteArrayList, controls);
    QFETCH(QVector<int>, errorRows);
    QFETCH(QString, message);
    QVERIFY(start(QStringLiteral("full")));
    for (const QByteArray& control : controls) {
        QVERIFY(m_sensor.control(control));
    }
    edit(2);
    edit(3);
    m_manager->writeAllToSensor();
    const bool everyRow = errorRows.isEmpty();
    for (int row = 1; row < m_table->rowCount(); ++row) {
        QCOMPARE(m_table->hasAreaError(row), everyRow || errorRows.contains(row));
    }
    // A row the sensor refused at commit used to look in sync, and a later write skipped it.
    QVERIFY(m_table->isAreaChanged(2));
    QCOMPARE(m_table->isAreaChanged(3), everyRow);
    QCOMPARE(m_dialogs.requests().size(), 1);
    QCOMPARE(m_dialogs.requests().at(0).kind, UserDialogs::Critical);
    QCOMPARE(m_dialogs.requests().at(0).text,
             everyRow ? QStringLiteral("All areas writing had errors.") : message);
}

void TestSensorAreaManager::ownWriteFailureKeepsItsMark()
{
    QVERIFY(start(QStringLiteral("full")));
    QVERIFY(m_sensor.control("reject 2 0"));
    edit(2);
    edit(4);
    // A delay the packet cannot hold: row 4 is refused before its first write.
    m_table->localArea(4)->at(0)->setParametersContent({"OnDelay=4660"});
    m_dialogs.answer(QMessageBox::Ok);
    m_manager->writeAllToSensor();
    QVERIFY(m_table->hasAreaError(2));
    // Its flag in the sensor's string is 0, which used to clear the mark of its own failure.
    QVERIFY(m_table->hasAreaError(4));
    QVERIFY(m_table->isAreaChanged(4));
    QCOMPARE(m_dialogs.requests().size(), 2);
    QVERIFY(m_dialogs.requests().at(0).text.startsWith(QStringLiteral("Area writing had errors:")));
    QCOMPARE(m_dialogs.requests().at(1).text, QStringLiteral("Area writing had errors.\nArea 2"));
}

void TestSensorAreaManager::linkDroppedMidWrite()
{
    QVERIFY(start(QStringLiteral("full")));
    edit(2);
    edit(3);
    const QString local = m_table->localContent(2);
    QVERIFY(m_sensor.control("drop AW"));
    m_manager->writeAllToSensor();
    QCOMPARE(m_table->localContent(2), local);
    QVERIFY(m_table->isAreaChanged(2));
    QVERIFY(m_table->isAreaChanged(3));
    QVERIFY(m_table->hasAreaError(2));
    QVERIFY(m_table->hasAreaError(3));
    QVERIFY(!m_manager->progressOverlay().isVisible());
}

void TestSensorAreaManager::withoutCommitRowsAreCleanAfterTheirWrites()
{
    QVERIFY(start(QStringLiteral("plain")));
    edit(2, kArc);
    edit(3, kArc);
    m_table->setError(3, true);
    m_manager->writeAllToSensor();
    QCOMPARE(sent("AW"), QStringList({"AW020", "AW030"}));
    QCOMPARE(sent("AC").size(), 0);
    QVERIFY(!m_table->hasChangedAreas());
    QVERIFY(!m_table->hasAreaError(3));
    QCOMPARE(m_dialogs.requests().size(), 0);
}

void TestSensorAreaManager::singleAreas()
{
    QVERIFY(start(QStringLiteral("full")));
    AreaActionRequests menu;
    m_manager->setAreaActionMenu(&menu);
    edit(6);
    emit menu.writeAreaTriggered(6);
    QCOMPARE(sent("AW"), QStringList({"AW060", "AW061", "AW062"}));
    QVERIFY(!m_table->isAreaChanged(6));

    m_frames.clear();
    edit(6, kArc);
    emit menu.readAreaTriggered(6);
    QCOMPARE(sent("AR"), QStringList({"AR060", "AR061", "AR062"}));
    QCOMPARE(m_table->localContent(6), m_table->remoteContent(6));
    QVERIFY(m_table->localContent(6).contains(QStringLiteral("Type=2:")));

    // The laser-off area is never exchanged, nor committed; the single read says so.
    m_frames.clear();
    emit menu.readAreaTriggered(0);
    emit menu.writeAreaTriggered(0);
    QCOMPARE(sent("AR").size() + sent("AW").size(), 0);
    QCOMPARE(sent("AC").size(), 0);
    QCOMPARE(m_dialogs.requests().size(), 1);
    QCOMPARE(m_dialogs.requests().at(0).text,
             QStringLiteral("Area reading had errors.\n"
                            "Please configure the following area again: Area 0"));

    m_manager->setAreaActionMenu(nullptr);
    emit menu.writeAreaTriggered(6);
    QCOMPARE(sent("AW").size() + sent("AC").size(), 0);
}

void TestSensorAreaManager::singleReadAfterWritingFewerRegions()
{
    QVERIFY(start(QStringLiteral("full")));
    AreaActionRequests menu;
    m_manager->setAreaActionMenu(&menu);
    // A project written by a tool that kept fewer regions than this sensor has.
    QStringList lines = m_table->localContent(6).split('\n');
    QVERIFY(lines.size() > 2);
    lines = lines.mid(0, 2);
    m_table->setLocalContent(6, lines.join('\n'));
    QCOMPARE(m_table->localArea(6)->size(), 1);
    emit menu.writeAreaTriggered(6);
    QCOMPARE(sent("AW"), QStringList({"AW060"}));

    m_frames.clear();
    emit menu.readAreaTriggered(6);
    QCOMPARE(sent("AR"), QStringList({"AR060", "AR061", "AR062"}));
    QVERIFY2(m_dialogs.requests().isEmpty(), qPrintable(m_dialogs.requests().value(0).text));
    QVERIFY(!m_table->hasAreaError(6));
    QCOMPARE(m_table->localArea(6)->size(), 3);
    QCOMPARE(m_table->localContent(6), m_table->remoteContent(6));
}

void TestSensorAreaManager::noSecondTransferWhileOneRuns()
{
    QVERIFY(start(QStringLiteral("full")));
    edit(3);
    // Events processed between the reads used to let a write interleave its exchanges.
    bool loaded = true;
    onFirst("AR05", [this, &loaded] {
        loaded = m_manager->loadRemoteAreas();
        m_manager->writeAllToSensor();
        m_manager->writeOneAreaToSensor(3);
    });
    QVERIFY(m_manager->loadRemoteAreas());
    QVERIFY(!loaded);
    QCOMPARE(sent("AW").size(), 0);
    QCOMPARE(sent("AR").size(), 31 * 3);
}

QTEST_MAIN(TestSensorAreaManager)
#include "tst_sensorareamanager.moc"
