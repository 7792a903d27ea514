#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <errno.h>
#include <signal.h>

#include "platform/pinghostprobe.h"

namespace {

// Generous, so that a loaded machine never turns a quick answer into a time-out.
constexpr int kGenerousWaitMs = 20000;
constexpr int kShortWaitMs = 100;

}  // namespace

/// The probe runs a stand-in "ping" found first on PATH, so that what it makes of an answer,
/// a refusal and a hang is known exactly.
class TestHostProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void arguments();
    void exitCode_data();
    void exitCode();
    void hangIsKilled();
    void missingProgram();
    void loopback();

private:
    void writePing(const QByteArray& body);
    QString argumentsFile() const { return m_folder.filePath("arguments"); }
    QString pidFile() const { return m_folder.filePath("pid"); }

    QTemporaryDir m_folder;
    QByteArray m_path;
};

void TestHostProbe::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
}

void TestHostProbe::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void TestHostProbe::writePing(const QByteArray& body)
{
    QFile script(m_folder.filePath("ping"));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\necho \"$@\" > '" + QFile::encodeName(argumentsFile()) + "'\n" + body +
                 '\n');
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestHostProbe::arguments()
{
    writePing("exit 0");
    PingHostProbe probe(kGenerousWaitMs);
    QVERIFY(probe.answers("192.168.0.10"));

    QFile passed(argumentsFile());
    QVERIFY(passed.open(QIODevice::ReadOnly));
    // One request ("-c 1"), not Windows' "-n 1", which asks Linux ping for numeric output.
    QCOMPARE(passed.readAll().trimmed(), QByteArray("-c 1 -W 1 192.168.0.10"));
}

void TestHostProbe::exitCode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("answers");

    QTest::newRow("reply") << QByteArray("exit 0") << true;
    // An immediate "unreachable" is no answer: the sensor is not there to be protected.
    QTest::newRow("unreachable") << QByteArray("exit 1") << false;
    QTest::newRow("error") << QByteArray("exit 2") << false;
    QTest::newRow("killed by a signal") << QByteArray("kill -TERM $$") << false;
}

void TestHostProbe::exitCode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, answers);

    writePing(body);
    PingHostProbe probe(kGenerousWaitMs);
    QCOMPARE(probe.answers("10.0.0.1"), answers);
}

void TestHostProbe::hangIsKilled()
{
    writePing("echo $$ > '" + QFile::encodeName(pidFile()) + "'\nexec sleep 600");
    PingHostProbe probe(kShortWaitMs);
    QVERIFY(!probe.answers("10.0.0.1"));

    QFile pid(pidFile());
    if (!pid.open(QIODevice::ReadOnly)) {
        // The script did not even start within the short wait; nothing was left running then.
        return;
    }
    const qint64 id = pid.readAll().trimmed().toLongLong();
    QVERIFY(id > 0);
    QVERIFY(::kill(pid_t(id), 0) != 0);
    QCOMPARE(errno, ESRCH);
}

void TestHostProbe::missingProgram()
{
    PingHostProbe probe(kGenerousWaitMs, QStringLiteral("no-such-ping-program"));
    QVERIFY(!probe.answers("127.0.0.1"));
}

void TestHostProbe::loopback()
{
    qputenv("PATH", m_path);
    const QString ping = QStandardPaths::findExecutable("ping");
    if (ping.isEmpty()) {
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
        QSKIP("no ping on this machine");
    }
    // Some containers forbid the raw sockets ping needs; only a machine that allows it can
    // tell the probe's answer.
    QProcess direct;
    direct.start(ping, PingHostProbe::arguments("127.0.0.1"));
    QVERIFY(direct.waitForFinished(kGenerousWaitMs));
    const bool allowed = direct.exitStatus() == QProcess::NormalExit && direct.exitCode() == 0;

    PingHostProbe probe(kGenerousWaitMs);
    const bool answered = probe.answers("127.0.0.1");
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    if (!allowed) {
        QVERIFY(!answered);
        QSKIP("ping is not allowed here");
    }
    QVERIFY(answered);
}

QTEST_GUILESS_MAIN(TestHostProbe)
#include "tst_hostprobe.moc"
