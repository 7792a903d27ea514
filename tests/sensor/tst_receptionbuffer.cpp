#include <QtTest>

#include "sensor/receptionbuffer.h"

class TestReceptionBuffer : public QObject
{
    Q_OBJECT

private slots:
    void linesComeOutInOrder();
    void nulBytesAreNeverStored();
    void readLineWithoutCompleteLine();
    void longLineComesOutInPieces();
    void fullRingDropsTheRest();
    void ringWrapsAround();
    void linesAcrossRingEnd_data();
    void linesAcrossRingEnd();
    void startsWith_data();
    void startsWith();
    void terminatorChangeEmptiesBuffer();
};

// Takes the line the way the links do, into a place of the size the buffer asks for; a size
// that is not what was copied shows as a line of its own.
static QByteArray takeLine(ReceptionBuffer<char>& buffer, unsigned maximum = 131072)
{
    QByteArray out;
    const int n = buffer.takeLine(maximum, [&out](unsigned length) {
        out.resize(int(length));
        return out.data();
    });
    if (n < 0) {
        return QByteArray();
    }
    return n == out.size() ? out : QByteArray("size asked ") + QByteArray::number(out.size());
}

void TestReceptionBuffer::linesComeOutInOrder()
{
    ReceptionBuffer<char> buffer('\n');
    const QByteArray bytes("one\ntwo\nthr");
    QVERIFY(buffer.push(bytes.constData(), unsigned(bytes.size())));
    QCOMPARE(buffer.lineCount(), 2u);
    QCOMPARE(takeLine(buffer), QByteArray("one\n"));
    QCOMPARE(takeLine(buffer), QByteArray("two\n"));
    QCOMPARE(buffer.lineCount(), 0u);
    QCOMPARE(buffer.size(), 3u);
    QVERIFY(buffer.push("ee\n", 3));
    QCOMPARE(takeLine(buffer), QByteArray("three\n"));
    QCOMPARE(buffer.size(), 0u);
}

void TestReceptionBuffer::nulBytesAreNeverStored()
{
    ReceptionBuffer<char> buffer('\n');
    const QByteArray bytes("a\0b\0\n", 5);
    QVERIFY(buffer.push(bytes.constData(), unsigned(bytes.size())));
    QCOMPARE(buffer.size(), 3u);
    QCOMPARE(takeLine(buffer), QByteArray("ab\n"));
    QVERIFY(buffer.push(nullptr, 0));
}

void TestReceptionBuffer::readLineWithoutCompleteLine()
{
    ReceptionBuffer<char> buffer('\n');
    QVERIFY(buffer.push("partial", 7));
    char out[16];
    QCOMPARE(buffer.readLine(out, sizeof out), -1);
    bool asked = false;
    QCOMPARE(buffer.takeLine(16,
                             [&](unsigned) {
                                 asked = true;
                                 return out;
                             }),
             -1);
    QVERIFY(!asked);
    QCOMPARE(buffer.size(), 7u);
}

void TestReceptionBuffer::longLineComesOutInPieces()
{
    ReceptionBuffer<char> buffer('\n');
    const QByteArray line = QByteArray(131072 + 10, 'x') + '\n';
    QVERIFY(buffer.push(line.constData(), unsigned(line.size())));
    const QByteArray first = takeLine(buffer);
    QCOMPARE(first.size(), 131072);
    QVERIFY(!first.endsWith('\n'));
    QCOMPARE(buffer.lineCount(), 1u);
    QCOMPARE(takeLine(buffer), QByteArray(10, 'x') + '\n');
    QCOMPARE(buffer.lineCount(), 0u);
}

void TestReceptionBuffer::fullRingDropsTheRest()
{
    ReceptionBuffer<char> buffer('\n');
    const unsigned room = ReceptionBuffer<char>::kCapacity - 1;
    const QByteArray bytes(int(room), 'a');
    QVERIFY(buffer.push(bytes.constData(), room));
    QCOMPARE(buffer.size(), room);
    QVERIFY(!buffer.push("b\n", 2));
    QCOMPARE(buffer.size(), room);
    QCOMPARE(buffer.lineCount(), 0u);
    // A NUL needs no room, so it never overflows.
    QVERIFY(buffer.push("\0", 1));
}

void TestReceptionBuffer::ringWrapsAround()
{
    ReceptionBuffer<char> buffer('\n');
    const QByteArray block = QByteArray(200000, 'q') + '\n';
    // One block always waits: an emptied ring starts again at its front and would never wrap.
    QVERIFY(buffer.push(block.constData(), unsigned(block.size())));
    for (int round = 0; round < 6; ++round) {
        QVERIFY(buffer.push(block.constData(), unsigned(block.size())));
        QByteArray line;
        while (!line.endsWith('\n')) {
            line += takeLine(buffer);
        }
        QCOMPARE(line, block);
    }
    QVERIFY(buffer.push("#GR\n", 4));
    QByteArray waiting;
    while (!waiting.endsWith('\n')) {
        waiting += takeLine(buffer);
    }
    QCOMPARE(waiting, block);
    QVERIFY(buffer.startsWith("#GR", 3));
}

void TestReceptionBuffer::linesAcrossRingEnd_data()
{
    QTest::addColumn<int>("beforeEnd");
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QList<QByteArray>>("lines");
    const QByteArray chunk("ab\0c\n#GR\n\0\0xyz\n", 15);
    const QList<QByteArray> lines{"abc\n", "#GR\n", "xyz\n"};
    // Where the ring's end falls: inside a line, on a terminator, right after one, on a NUL.
    QTest::newRow("inside a line") << 1 << chunk << lines;
    QTest::newRow("on a terminator") << 4 << chunk << lines;
    QTest::newRow("after a terminator") << 5 << chunk << lines;
    QTest::newRow("on a NUL") << 9 << chunk << lines;
    QTest::newRow("ending on the last slot") << 15 << chunk << lines;
}

void TestReceptionBuffer::linesAcrossRingEnd()
{
    QFETCH(int, beforeEnd);
    QFETCH(QByteArray, chunk);
    QFETCH(QList<QByteArray>, lines);
    ReceptionBuffer<char> buffer('\n');
    // Moves the write position to `beforeEnd` bytes short of the ring's end, with the first
    // byte of the next line left waiting: an emptied ring would start again at its front.
    const QByteArray filler =
        QByteArray(int(ReceptionBuffer<char>::kCapacity) - beforeEnd - 2, 'f') + '\n';
    QVERIFY(buffer.push(filler.constData(), unsigned(filler.size())));
    QVERIFY(buffer.push("k", 1));
    QByteArray taken;
    while (!taken.endsWith('\n')) {
        taken += takeLine(buffer);
    }
    QCOMPARE(taken, filler);
    QVERIFY(buffer.push(chunk.constData(), unsigned(chunk.size())));
    lines.first().prepend('k');
    QCOMPARE(buffer.lineCount(), unsigned(lines.size()));
    QVERIFY(buffer.startsWith(lines.first().constData(), unsigned(lines.first().size())));
    for (const QByteArray& line : lines) {
        QCOMPARE(takeLine(buffer), line);
    }
    QCOMPARE(buffer.size(), 0u);
    QCOMPARE(buffer.lineCount(), 0u);
}

void TestReceptionBuffer::startsWith_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty prefix") << QByteArray("abc") << QByteArray() << true;
    QTest::newRow("empty prefix, empty buffer") << QByteArray() << QByteArray() << true;
    QTest::newRow("match") << QByteArray("#GR00") << QByteArray("#GR") << true;
    QTest::newRow("mismatch") << QByteArray("#VA00") << QByteArray("#GR") << false;
    QTest::newRow("longer than held") << QByteArray("#G") << QByteArray("#GR") << false;
}

void TestReceptionBuffer::startsWith()
{
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, prefix);
    QFETCH(bool, expected);
    ReceptionBuffer<char> buffer('\n');
    buffer.push(held.constData(), unsigned(held.size()));
    QCOMPARE(buffer.startsWith(prefix.constData(), unsigned(prefix.size())), expected);
}

void TestReceptionBuffer::terminatorChangeEmptiesBuffer()
{
    ReceptionBuffer<char> buffer('\n');
    QVERIFY(buffer.push("a\nb\r", 4));
    buffer.setTerminator('\r');
    QCOMPARE(buffer.size(), 0u);
    QVERIFY(buffer.push("x\ry", 3));
    QCOMPARE(takeLine(buffer), QByteArray("x\r"));
}

QTEST_GUILESS_MAIN(TestReceptionBuffer)
#include "tst_receptionbuffer.moc"
