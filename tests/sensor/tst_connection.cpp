#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "support/scriptedconnection.h"

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void receiveLineJoinsSplitChunks();
    void receiveLineKeepsNulOutOfLineButInSignal();
    void receivePrefixedLineDropsForeignLines();
    void receivePrefixedLineWaitsForTerminator();
    void zeroTimeoutTakesOnlyCompleteLine();
    void closedLinkReportsNotConnected();
    void failedReceptionsRaiseConnectionLost();
    void goodReceptionResetsFailureCount();
    void overflowIsLoggedAndChunkStillSignalled();
    void chunksReachWhoeverListensNow_data();
    void chunksReachWhoeverListensNow();
    void setNameResetsState();
    void openTwiceKeepsPortAndEmptiesBuffer();
    void writeReportsSize();
};

void TestConnection::receiveLineJoinsSplitChunks()
{
    ScriptedConnection link;
    link.open("test", 0);
    link.feed("#GR0");
    link.feed("0:12");
    link.feed("3AB\n#VA");
    QCOMPARE(link.receiveLine(1000), QByteArray("#GR00:123AB\n"));
    link.feed("00\n");
    QCOMPARE(link.receiveLine(1000), QByteArray("#VA00\n"));
}

void TestConnection::receiveLineKeepsNulOutOfLineButInSignal()
{
    ScriptedConnection link;
    link.open("test", 0);
    QSignalSpy received(&link, &QZelConnection::dataReceived);
    link.feed(QByteArray("#G\0R\n", 5));
    QCOMPARE(link.receiveLine(1000), QByteArray("#GR\n"));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("#G\0R\n", 5));
}

void TestConnection::receivePrefixedLineDropsForeignLines()
{
    ScriptedConnection link;
    link.open("test", 0);
    link.feed("#VA00:stale\n#IN00\n#GR00:mine\n#GR00:next\n");
    QCOMPARE(link.receivePrefixedLine("#GR", 1000), QByteArray("#GR00:mine\n"));
    QCOMPARE(link.receivePrefixedLine("#GR", 1000), QByteArray("#GR00:next\n"));
}

void TestConnection::receivePrefixedLineWaitsForTerminator()
{
    ScriptedConnection link;
    link.open("test", 0);
    link.feed("#GR00:par");
    link.feed("tial");
    link.feed("\n");
    QCOMPARE(link.receivePrefixedLine("#GR", 1000), QByteArray("#GR00:partial\n"));
}

void TestConnection::zeroTimeoutTakesOnlyCompleteLine()
{
    ScriptedConnection link;
    link.open("test", 0);
    link.feed("#GR\n");
    QCOMPARE(link.receiveLine(0), QByteArray("#GR\n"));
    link.feed("#GR");
    QSignalSpy warnings(&link, &QZelConnection::warning);
    QCOMPARE(link.receiveLine(0), QByteArray());
    QCOMPARE(warnings.count(), 1);
}

void TestConnection::closedLinkReportsNotConnected()
{
    ScriptedConnection link;
    QVERIFY(link.errorString().isEmpty());
    QSignalSpy warnings(&link, &QZelConnection::warning);
    QCOMPARE(link.receiveLine(10), QByteArray());
    QCOMPARE(link.receivePrefixedLine("#GR", 10), QByteArray());
    QCOMPARE(link.connectionError(), QZelConnection::NotConnectedError);
    QCOMPARE(link.errorString(), QStringLiteral("Not connected"));
    QCOMPARE(warnings.count(), 0);
    QCOMPARE(link.write("#IN\n"), 0);
}

void TestConnection::failedReceptionsRaiseConnectionLost()
{
    ScriptedConnection link;
    link.open("test", 0);
    QSignalSpy warnings(&link, &QZelConnection::warning);
    QSignalSpy errors(&link, &QZelConnection::error);
    QSignalSpy lost(&link, &QZelConnection::connectionLost);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(link.receiveLine(0), QByteArray());
    }
    QCOMPARE(warnings.count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(warnings.at(i).at(0).toString(), QStringLiteral("Connection"));
        QCOMPARE(warnings.at(i).at(1).toString(),
                 QStringLiteral("Reception failed count %1").arg(i + 1));
    }
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Reception lost count 6"));
    QCOMPARE(lost.count(), 1);

    link.receiveLine(0);
    QCOMPARE(warnings.last().at(1).toString(), QStringLiteral("Reception failed count 1"));
}

void TestConnection::goodReceptionResetsFailureCount()
{
    ScriptedConnection link;
    link.open("test", 0);
    link.receiveLine(0);
    link.receiveLine(0);
    QCOMPARE(link.failedCount(), 2);
    link.feed("#IN00\n");
    link.receivePrefixedLine("#IN", 1000);
    QCOMPARE(link.failedCount(), 0);
    link.receiveLine(0);
    link.clear();
    QCOMPARE(link.failedCount(), 0);
}

void TestConnection::overflowIsLoggedAndChunkStillSignalled()
{
    ScriptedConnection link;
    link.open("test", 0);
    QSignalSpy received(&link, &QZelConnection::dataReceived);
    link.feed(QByteArray(524287, 'a'));
    link.readAvailable();
    QTest::ignoreMessage(QtCriticalMsg, "Buffer overflow");
    link.feed("bc\n");
    link.readAvailable();
    QCOMPARE(received.count(), 2);
    QCOMPARE(received.at(1).at(0).toByteArray(), QByteArray("bc\n"));
    QCOMPARE(link.lineCount(), 0u);
}

void TestConnection::chunksReachWhoeverListensNow_data()
{
    // How the first receiver stops listening.
    QTest::addColumn<int>("parting");
    QTest::newRow("receiver destroyed") << 0;
    QTest::newRow("its connection dropped") << 1;
    QTest::newRow("every receiver of the signal dropped") << 2;
    QTest::newRow("every connection of the link dropped") << 3;
}

void TestConnection::chunksReachWhoeverListensNow()
{
    QFETCH(int, parting);
    ScriptedConnection link;
    link.open("test", 0);
    const auto push = [&link](const QByteArray& chunk) {
        link.feed(chunk);
        link.readAvailable();
    };
    // Read with nobody listening: the link has learnt that nobody does.
    push("#IN00\n");

    QByteArrayList first;
    auto receiver = std::make_unique<QObject>();
    const QMetaObject::Connection connection =
        connect(&link, &QZelConnection::dataReceived, receiver.get(),
                [&first](const QByteArray& chunk) { first << chunk; });
    push("#GR00:a\n");
    QCOMPARE(first, QByteArrayList{"#GR00:a\n"});

    switch (parting) {
        case 0:
            receiver.reset();
            break;
        case 1:
            QVERIFY(disconnect(connection));
            break;
        case 2:
            QVERIFY(disconnect(&link, &QZelConnection::dataReceived, nullptr, nullptr));
            break;
        default:
            QVERIFY(link.disconnect());
            break;
    }
    push("#GR00:b\n");
    QCOMPARE(first.size(), 1);

    QSignalSpy second(&link, &QZelConnection::dataReceived);
    QSignalSpy third(&link, &QZelConnection::dataReceived);
    push("#GR00:c\n");
    QCOMPARE(second.count(), 1);
    QCOMPARE(second.at(0).at(0).toByteArray(), QByteArray("#GR00:c\n"));
    QCOMPARE(third.count(), 1);
    QCOMPARE(first.size(), 1);
}

void TestConnection::setNameResetsState()
{
    ScriptedConnection link;
    link.setName("COM3");
    link.setState(QZelConnection::ValidConnectionState);
    QSignalSpy states(&link, &QZelConnection::stateChanged);
    QSignalSpy names(&link, &QZelConnection::nameChanged);

    link.setName("COM3");
    QCOMPARE(states.count(), 0);
    QCOMPARE(names.count(), 0);

    QStringList sequence;
    connect(&link, &QZelConnection::stateChanged, this, [&] { sequence << "state"; });
    connect(&link, &QZelConnection::nameChanged, this, [&] { sequence << "name"; });
    link.setName("COM4");
    QCOMPARE(sequence, QStringList({"state", "name"}));
    QCOMPARE(link.state(), QZelConnection::UnknownConnectionState);

    link.setState(QZelConnection::InvalidConnectionState);
    sequence.clear();
    link.setExtra(115200);
    QCOMPARE(sequence, QStringList({"state"}));
    QCOMPARE(link.extra(), 115200L);
    QCOMPARE(link.version(), 1);
}

void TestConnection::openTwiceKeepsPortAndEmptiesBuffer()
{
    ScriptedConnection link;
    QVERIFY(link.open("first", 1));
    link.feed("#GR00\n");
    link.readAvailable();
    QCOMPARE(link.lineCount(), 1u);
    QSignalSpy connecting(&link, &QZelConnection::connecting);
    QVERIFY(link.open("second", 2));
    QCOMPARE(connecting.count(), 1);
    QCOMPARE(link.lineCount(), 0u);
    QVERIFY(link.isOpen());
}

void TestConnection::writeReportsSize()
{
    ScriptedConnection link;
    link.open("test", 0);
    QSignalSpy sent(&link, &QZelConnection::dataSent);
    QSignalSpy perf(&link, QOverload<QString, qlonglong>::of(&QZelConnection::performance));
    QCOMPARE(link.write("#IN1234\n"), 8);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(perf.count(), 1);
    QCOMPARE(perf.at(0).at(0).toString(), QStringLiteral("SND packet size"));
    QCOMPARE(perf.at(0).at(1).toLongLong(), 8LL);
}

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
