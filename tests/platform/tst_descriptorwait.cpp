#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include "platform/descriptorwait.h"

Q_DECLARE_METATYPE(DescriptorState)

class TestDescriptorWait : public QObject
{
    Q_OBJECT

private slots:
    void tellsWhatTheDescriptorHolds_data();
    void tellsWhatTheDescriptorHolds();
    void wakesWhenBytesArrive();
};

void TestDescriptorWait::tellsWhatTheDescriptorHolds_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("writerClosed");
    QTest::addColumn<DescriptorState>("expected");
    QTest::newRow("nothing yet") << QByteArray() << false << DescriptorState::TimedOut;
    QTest::newRow("bytes waiting") << QByteArray("#GR00\n") << false << DescriptorState::Readable;
    // The last bytes of a peer that has gone are still read before the hang-up counts.
    QTest::newRow("bytes left by a closed peer")
        << QByteArray("#GR00\n") << true << DescriptorState::Readable;
    QTest::newRow("closed peer") << QByteArray() << true << DescriptorState::HungUp;
}

void TestDescriptorWait::tellsWhatTheDescriptorHolds()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, writerClosed);
    QFETCH(DescriptorState, expected);
    int ends[2];
    QCOMPARE(pipe2(ends, O_CLOEXEC), 0);
    const auto closeBoth = qScopeGuard([&]() {
        ::close(ends[0]);
        if (ends[1] >= 0) {
            ::close(ends[1]);
        }
    });
    if (!written.isEmpty()) {
        QCOMPARE(::write(ends[1], written.constData(), size_t(written.size())),
                 ssize_t(written.size()));
    }
    if (writerClosed) {
        ::close(ends[1]);
        ends[1] = -1;
    }
    QCOMPARE(waitReadable(ends[0], 0), expected);
    QCOMPARE(waitReadable(ends[0], 20), expected);
    // For a reader the end comes after the bytes; for a look at a descriptor nobody reads, at
    // once.
    QCOMPARE(farEndGone(ends[0]), writerClosed && written.isEmpty());
    QCOMPARE(farEndHungUp(ends[0]), writerClosed);
}

void TestDescriptorWait::wakesWhenBytesArrive()
{
    int ends[2];
    QCOMPARE(pipe2(ends, O_CLOEXEC), 0);
    const auto closeBoth = qScopeGuard([&]() {
        ::close(ends[0]);
        ::close(ends[1]);
    });
    // Written from another thread, most likely while the wait already runs: the wait ends with
    // the bytes, long before its time-out.
    ssize_t written = 0;
    QThread* writer = QThread::create([&]() { written = ::write(ends[1], "x", 1); });
    writer->start();
    QCOMPARE(waitReadable(ends[0], 600000), DescriptorState::Readable);
    writer->wait();
    delete writer;
    QCOMPARE(written, ssize_t(1));
    QCOMPARE(waitReadable(-1, 0), DescriptorState::Failed);
}

QTEST_GUILESS_MAIN(TestDescriptorWait)
#include "tst_descriptorwait.moc"
