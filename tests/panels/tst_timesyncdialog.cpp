#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include <time.h>

#include "panels/timesyncdialog.h"
#include "sensor/qzelconnection.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/sentcommand.h"

namespace {

// How long a check waits for the emulated sensor's side before it gives up: no measure of speed,
// and far beyond what two loaded cores under the sanitizers take.
constexpr int kGiveUpMs = 60000;

using Names = QList<QByteArray>;

const QString kClockFormat = QStringLiteral("yyyy.MM.dd HH.mm.ss");
// A function, not a constant: local time means something only once the test has set its zone.
QDateTime edited()
{
    return QDateTime::fromString(QStringLiteral("2030.02.28 23.59.59"), kClockFormat);
}

/// The two-letter commands sent, without the information reads a protection switch makes.
Names commandNames(const QSignalSpy& frames)
{
    Names names;
    for (const QByteArray& frame : sentCommands(frames)) {
        const QByteArray name = frame.left(2);
        if (name == "IN" && !names.isEmpty() && (names.last() == "PD" || names.last() == "PE")) {
            continue;
        }
        names.append(name);
    }
    return names;
}

}  // namespace

class TestTimeSyncDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readWriteAndSynchronise_data();
    void readWriteAndSynchronise();
    void synchroniseOnASlowSensor();
    void lagShowsSizeNotDirection_data();
    void lagShowsSizeNotDirection();
    void readWithAnEditAsksFirst_data();
    void readWithAnEditAsksFirst();
    void malformedClockChangesNothing_data();
    void malformedClockChangesNothing();
    void refusedWritesAreNotClaimed();
    void protectionIsLiftedForTheWriteOnly_data();
    void protectionIsLiftedForTheWriteOnly();
    void languageChangeShowsNoData();
    void showingReadsTheClock();
    void withoutConnectedSensor_data();
    void withoutConnectedSensor();
    void pictures();

private:
    bool start(EmulatorProcess::Link link = EmulatorProcess::Tcp);
    QDateTimeEdit* edit() const;
    QString lag() const;
    void click(const char* button);
    bool isYellow() const;
    QDateTime sensorClock();
    /// Reads until the PC clock stayed within one second through the read, so that the lag is
    /// exact; false when that never happened.
    bool readWithinOneSecond();

    std::unique_ptr<EmulatorDevice> m_emulator;
    std::unique_ptr<ScriptedUserDialogs> m_dialogs;
    std::unique_ptr<TimeSyncDialog> m_dialog;
};

void TestTimeSyncDialog::initTestCase()
{
    QVERIFY2(!EmulatorProcess::program().isEmpty(), "SKARNEL_EMULATOR is not set");
    // The clock is local time on the wire. A zone far from UTC, without daylight saving, set
    // before the emulator starts (it inherits it): a side that mixed up local time and UTC
    // would be nine hours out.
    qputenv("TZ", "JST-9");
    tzset();
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
}

void TestTimeSyncDialog::init()
{
    m_emulator = std::make_unique<EmulatorDevice>();
    m_dialogs = std::make_unique<ScriptedUserDialogs>();
    m_dialog = std::make_unique<TimeSyncDialog>();
    m_dialog->setDialogs(m_dialogs.get());
}

void TestTimeSyncDialog::cleanup()
{
    m_dialog.reset();
    m_dialogs.reset();
    m_emulator.reset();
}

bool TestTimeSyncDialog::start(EmulatorProcess::Link link)
{
    if (!m_emulator->start(link)) {
        qWarning() << m_emulator->errorString();
        return false;
    }
    // The main window has the parameter list by the time a panel talks to the sensor.
    if (!m_emulator->device().getParameters(true)) {
        return false;
    }
    m_dialog->setSensor(&m_emulator->device());
    return true;
}

QDateTimeEdit* TestTimeSyncDialog::edit() const
{
    return m_dialog->findChild<QDateTimeEdit*>(QStringLiteral("system_date_time"));
}

QString TestTimeSyncDialog::lag() const
{
    return m_dialog->findChild<QLabel*>(QStringLiteral("timeLag"))->text();
}

void TestTimeSyncDialog::click(const char* button)
{
    m_dialog->findChild<QToolButton*>(QLatin1String(button))->click();
}

bool TestTimeSyncDialog::isYellow() const
{
    return edit()->palette().color(QPalette::Base) == QColor(Qt::yellow);
}

QDateTime TestTimeSyncDialog::sensorClock()
{
    return QDateTime::fromString(
        QString::fromLatin1(m_emulator->device().getParameterValue("system_date_time")),
        kClockFormat);
}

bool TestTimeSyncDialog::readWithinOneSecond()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        click("readButton");
        if (QDateTime::currentSecsSinceEpoch() == before) {
            return true;
        }
    }
    return false;
}

void TestTimeSyncDialog::readWriteAndSynchronise_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("tcp") << int(EmulatorProcess::Tcp);
    QTest::newRow("pty") << int(EmulatorProcess::Pty);
}

void TestTimeSyncDialog::readWriteAndSynchronise()
{
    QFETCH(int, link);
    QVERIFY(start(EmulatorProcess::Link(link)));
    QSignalSpy errors(m_dialog.get(), &SkarnelPlugin::error);

    QVERIFY(m_emulator->control("clock -83"));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(readWithinOneSecond());
    const qint64 shown = edit()->dateTime().toSecsSinceEpoch();
    QVERIFY2(shown >= before - 83 && shown <= QDateTime::currentSecsSinceEpoch() - 83,
             qPrintable(edit()->dateTime().toString(kClockFormat)));
    QCOMPARE(lag(), QStringLiteral("0/0/0 0:1:23"));
    QVERIFY(!isYellow());

    // An edit turns yellow; back to the sensor's value by hand, white again.
    const QDateTime read = edit()->dateTime();
    edit()->setDateTime(edited());
    QVERIFY(isYellow());
    edit()->setDateTime(read);
    QVERIFY(!isYellow());
    edit()->setDateTime(edited());
    QVERIFY(isYellow());

    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    click("writeButton");
    QVERIFY(!isYellow());
    QVERIFY(sentCommands(sent).contains("CWsystem_date_time=2030.02.28 23.59.59"));
    const QDateTime written = sensorClock();
    QVERIFY2(written >= edited() && written <= edited().addSecs(5),
             qPrintable(written.toString(kClockFormat)));

    const qint64 syncStart = QDateTime::currentSecsSinceEpoch();
    click("syncButton");
    const qint64 syncEnd = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(m_dialogs->requests().size(), 1);
    const ScriptedUserDialogs::Request box = m_dialogs->requests().constLast();
    QCOMPARE(box.kind, UserDialogs::Information);
    QCOMPARE(box.title, QStringLiteral("Skarnel"));
    QCOMPARE(box.text, QStringLiteral("The sensor's system time successfully updated."));
    // The read after it shows the clock just set, and no lag to speak of.
    const qint64 synced = edit()->dateTime().toSecsSinceEpoch();
    QVERIFY2(synced >= syncStart && synced <= syncEnd,
             qPrintable(edit()->dateTime().toString(kClockFormat)));
    QVERIFY(!isYellow());
    QVERIFY2(QRegularExpression(QStringLiteral("^0/0/0 0:0:[0-2]$")).match(lag()).hasMatch(),
             qPrintable(lag()));
    QCOMPARE(errors.count(), 0);
}

// The clock's text was taken at the press: a sensor slow to answer the lift of its protection was
// set to a time seconds old, and the box said it was updated.
void TestTimeSyncDialog::synchroniseOnASlowSensor()
{
    QVERIFY(start());
    QVERIFY(m_emulator->control("clock -83"));
    QVERIFY(m_emulator->control("late 1000"));
    click("syncButton");
    QVERIFY(m_emulator->control("clear"));
    QCOMPARE(m_dialogs->requests().size(), 1);
    QCOMPARE(m_dialogs->requests().constLast().text,
             QStringLiteral("The sensor's system time successfully updated."));
    const qint64 lagSeconds = sensorClock().secsTo(QDateTime::currentDateTime());
    QVERIFY2(qAbs(lagSeconds) <= 2, qPrintable(sensorClock().toString(kClockFormat)));
    QVERIFY2(QRegularExpression(QStringLiteral("^0/0/0 0:0:[0-2]$")).match(lag()).hasMatch(),
             qPrintable(lag()));
}

void TestTimeSyncDialog::lagShowsSizeNotDirection_data()
{
    QTest::addColumn<QByteArray>("offset");
    QTest::newRow("one hour ahead") << QByteArray("3600");
    QTest::newRow("one hour behind") << QByteArray("-3600");
}

void TestTimeSyncDialog::lagShowsSizeNotDirection()
{
    QFETCH(QByteArray, offset);
    QVERIFY(start());
    QVERIFY(m_emulator->control("clock " + offset));
    QVERIFY(readWithinOneSecond());
    QCOMPARE(lag(), QStringLiteral("0/0/0 1:0:0"));
}

void TestTimeSyncDialog::readWithAnEditAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("discarded");
    QTest::newRow("cancel keeps the edit") << int(QMessageBox::Cancel) << false;
    QTest::newRow("ok reads the sensor") << int(QMessageBox::Ok) << true;
}

void TestTimeSyncDialog::readWithAnEditAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, discarded);
    QVERIFY(start());
    click("readButton");
    const QDateTime read = edit()->dateTime();
    edit()->setDateTime(edited());

    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    m_dialogs->answer(QMessageBox::StandardButton(answer));
    click("readButton");
    QCOMPARE(m_dialogs->requests().size(), 1);
    const ScriptedUserDialogs::Request question = m_dialogs->requests().constFirst();
    QCOMPARE(question.kind, UserDialogs::Warning);
    QCOMPARE(question.title, QStringLiteral("Skarnel"));
    QVERIFY(question.text.startsWith(QStringLiteral("The settings have been modified.")));
    QVERIFY(question.text.endsWith(QStringLiteral("Do you want to discard your changes?")));
    QCOMPARE(question.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(question.defaultButton, QMessageBox::Cancel);

    QCOMPARE(isYellow(), !discarded);
    QCOMPARE(sent.isEmpty(), !discarded);
    if (discarded) {
        QVERIFY(edit()->dateTime() >= read);
        QVERIFY(edit()->dateTime() < edited());
    } else {
        QCOMPARE(edit()->dateTime(), edited());
    }
}

void TestTimeSyncDialog::malformedClockChangesNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("too short") << QByteArray("system_date_time=2030.02.28");
    // Nineteen characters that are no date: they would have been taken as a cleared clock.
    QTest::newRow("no such day") << QByteArray("system_date_time=2030.02.30_12.00.00");
    QTest::newRow("refused") << QByteArray();
}

void TestTimeSyncDialog::malformedClockChangesNothing()
{
    QFETCH(QByteArray, reply);
    QVERIFY(start());
    QVERIFY(m_emulator->control("clock 7200"));
    QVERIFY(readWithinOneSecond());
    const QDateTime read = edit()->dateTime();
    QCOMPARE(lag(), QStringLiteral("0/0/0 2:0:0"));

    QVERIFY(m_emulator->control(reply.isEmpty() ? QByteArray("status CR 12")
                                                : QByteArray("answer CR " + reply)));
    click("readButton");
    QCOMPARE(edit()->dateTime(), read);
    QVERIFY(!isYellow());
    QCOMPARE(lag(), QStringLiteral("0/0/0 2:0:0"));
    QVERIFY(m_dialogs->requests().isEmpty());
}

void TestTimeSyncDialog::refusedWritesAreNotClaimed()
{
    QVERIFY(start());
    click("readButton");
    edit()->setDateTime(edited());
    QSignalSpy errors(m_dialog.get(), &SkarnelPlugin::error);
    QVERIFY(m_emulator->control("status CW 52"));

    click("writeButton");
    QVERIFY(isYellow());
    QCOMPARE(edit()->dateTime(), edited());
    QCOMPARE(errors.count(), 0);

    click("syncButton");
    QCOMPARE(m_dialogs->requests().size(), 1);
    const ScriptedUserDialogs::Request box = m_dialogs->requests().constFirst();
    QCOMPARE(box.kind, UserDialogs::Critical);
    QCOMPARE(box.text, QStringLiteral("Errors while updating the sensor's system time."));
    QCOMPARE(edit()->dateTime(), edited());
    QVERIFY(isYellow());
}

void TestTimeSyncDialog::protectionIsLiftedForTheWriteOnly_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<Names>("commands");

    const Names guarded{"IN", "PD", "CW", "CR", "PE"};
    const Names plain{"IN", "CW", "CR"};
    QTest::newRow("write, protected")
        << QByteArray("writeButton") << QByteArray("protection") << guarded;
    QTest::newRow("write, unprotected")
        << QByteArray("writeButton") << QByteArray("no-protection") << plain;
    // Synchronising switches back before it reads the clock it set.
    QTest::newRow("synchronise, protected") << QByteArray("syncButton") << QByteArray("protection")
                                            << Names{"IN", "PD", "CW", "PE", "CR", "CR", "CR"};
    QTest::newRow("synchronise, unprotected")
        << QByteArray("syncButton") << QByteArray("no-protection")
        << Names{"IN", "CW", "CR", "CR", "CR"};
}

void TestTimeSyncDialog::protectionIsLiftedForTheWriteOnly()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, state);
    QFETCH(Names, commands);
    QVERIFY(start());
    QVERIFY(m_emulator->control("state " + state));
    click("readButton");
    edit()->setDateTime(edited());

    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    if (button == "syncButton") {
        // The read after synchronising asks about the edit first.
        m_dialogs->answer(QMessageBox::Ok);
    }
    click(button.constData());
    QCOMPARE(commandNames(sent), commands);
    QCOMPARE(m_emulator->device().isProtectionState(true), state == "protection");
    QVERIFY(!isYellow());
}

void TestTimeSyncDialog::languageChangeShowsNoData()
{
    QVERIFY(start());
    click("readButton");
    QVERIFY(lag() != QStringLiteral("No data"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_dialog.get(), &change);
    QCOMPARE(lag(), QStringLiteral("No data"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Time Synchronization"));
}

void TestTimeSyncDialog::showingReadsTheClock()
{
    QVERIFY(start());
    QVERIFY(m_emulator->control("clock 86400"));
    // A panel put away before the event loop ran has nothing to show a read in: none goes out.
    m_dialog->show();
    m_dialog->hide();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(qAbs(edit()->dateTime().secsTo(QDateTime::currentDateTime())) <= 5);

    // The read waited for its reply inside the show event, with Qt still showing the window:
    // it goes out from the event loop after it.
    m_dialog->show();
    QVERIFY(qAbs(edit()->dateTime().secsTo(QDateTime::currentDateTime())) <= 5);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(edit()->dateTime().secsTo(QDateTime::currentDateTime().addDays(1))) <= 5, kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(lag().startsWith(QStringLiteral("0/0/")), kGiveUpMs);
    QVERIFY(lag() != QStringLiteral("No data"));
    QVERIFY(!isYellow());

    // The close button hides the panel.
    click("closeButton");
    QVERIFY(!m_dialog->isVisible());
}

void TestTimeSyncDialog::withoutConnectedSensor_data()
{
    QTest::addColumn<bool>("withSensor");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("message");

    const QString read = QStringLiteral("User setting could not be read.");
    const QString write = QStringLiteral("User setting could not be written.");
    const QString sync = QStringLiteral("The sensor's system time could not be updated.");
    QTest::newRow("read, no sensor") << false << QByteArray("readButton") << read;
    QTest::newRow("write, no sensor") << false << QByteArray("writeButton") << write;
    QTest::newRow("synchronise, no sensor") << false << QByteArray("syncButton") << sync;
    QTest::newRow("read, link closed") << true << QByteArray("readButton") << read;
    QTest::newRow("write, link closed") << true << QByteArray("writeButton") << write;
    QTest::newRow("synchronise, link closed") << true << QByteArray("syncButton") << sync;
}

void TestTimeSyncDialog::withoutConnectedSensor()
{
    QFETCH(bool, withSensor);
    QFETCH(QByteArray, button);
    QFETCH(QString, message);
    std::unique_ptr<QSignalSpy> sent;
    if (withSensor) {
        QVERIFY(start());
        sent = std::make_unique<QSignalSpy>(m_emulator->link(), &QZelConnection::dataSent);
        m_emulator->link()->close();
    }
    const QDateTime shown = edit()->dateTime();
    QSignalSpy errors(m_dialog.get(), &SkarnelPlugin::error);

    click(button.constData());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Sensor not connected"));
    QCOMPARE(errors.at(0).at(1).toString(), message);
    QVERIFY(m_dialogs->requests().isEmpty());
    QCOMPARE(edit()->dateTime(), shown);
    QCOMPARE(lag(), QStringLiteral("No data"));
    if (sent) {
        QVERIFY(sent->isEmpty());
    }
    QVERIFY(m_dialog->findChild<QToolButton*>(QLatin1String(button))->isEnabled());
}

void TestTimeSyncDialog::pictures()
{
    QVERIFY(start());
    QVERIFY(m_emulator->control("clock -83"));
    m_dialog->resize(418, 194);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // The showing's own read first: it would come after the edit below.
    QTRY_VERIFY_WITH_TIMEOUT(lag() != QStringLiteral("No data"), kGiveUpMs);
    QVERIFY(readWithinOneSecond());
    QVERIFY(!saveScreenshots(m_dialog.get(), QStringLiteral("timesyncdialog-read"))
                 .contains(QString()));

    edit()->setDateTime(edit()->dateTime().addSecs(3600));
    QVERIFY(isYellow());
    QVERIFY(!saveScreenshots(m_dialog.get(), QStringLiteral("timesyncdialog-edited"))
                 .contains(QString()));

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_dialog.get(), &change);
    QVERIFY(!saveScreenshots(m_dialog.get(), QStringLiteral("timesyncdialog-nodata"))
                 .contains(QString()));
}

QTEST_MAIN(TestTimeSyncDialog)
#include "tst_timesyncdialog.moc"
