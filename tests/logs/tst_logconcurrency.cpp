// One scan log shared between threads: a writer thread appending and closing while the
// interface asks whether the log is open, and a replay thread reading while another seeks.
// Run under ThreadSanitizer (scripts/build.sh tsan) these show that the sharing is race-free.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtTest>
#include <atomic>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "logs/thread.h"

namespace {

constexpr int kSteps = 181;

// Every value of a record tells its number, so a record read in pieces of two shows.
ScanRecord numbered(int n)
{
    ScanRecord scan;
    scan.distances = QVector<int>(kSteps, n);
    scan.levels = QVector<int>(kSteps, n);
    scan.timestamp = quint64(n);
    scan.areaNumbers = {n};
    return scan;
}

struct Writer
{
    KivLogHandler* log = nullptr;
    Thread* thread = nullptr;
    int count = 0;

    static int run(void* argument)
    {
        auto* w = static_cast<Writer*>(argument);
        for (int n = 0; n < w->count && !w->thread->stopRequested(); ++n) {
            if (w->log->writeScan(numbered(n)) < 0) {
                break;
            }
        }
        // As the recorder's writer does: the thread that wrote closes the log.
        w->log->close();
        return 0;
    }
};

struct Reader
{
    KivLogHandler* log = nullptr;
    Thread* thread = nullptr;
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};

    static int run(void* argument)
    {
        auto* r = static_cast<Reader*>(argument);
        ScanRecord scan;
        while (!r->thread->stopRequested()) {
            const int n = r->log->readRecord(scan);
            if (n < 0) {
                r->log->seek(0);
                continue;
            }
            const int stamp = int(scan.timestamp);
            if (scan.distances != QVector<int>(kSteps, stamp) ||
                scan.levels != QVector<int>(kSteps, stamp) ||
                scan.areaNumbers != QVector<int>{stamp} || n != stamp) {
                r->torn.fetch_add(1);
            }
            r->reads.fetch_add(1);
        }
        return 0;
    }
};

}  // namespace

class TestLogConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void writerThreadAndInterface();
    void readerThreadAndSeeks();

private:
    LogFixture m_files;
};

void TestLogConcurrency::writerThreadAndInterface()
{
    KivLogHandler log;
    const QString file = m_files.path(QStringLiteral("written.ubh"));
    QVERIFY(LogFixture::createLog(log, file, 6, kSteps - 1));
    log.setAutoFlush(true);
    Writer writer{&log, nullptr, 2000};
    Thread thread(&Writer::run, &writer);
    writer.thread = &thread;
    thread.start();

    int seen = 0;
    int polls = 0;
    while (log.isOpen()) {
        const int written = log.recordsWritten();
        QVERIFY(written >= seen);
        seen = written;
        QCOMPARE(log.fileName(), file);
        ++polls;
    }
    QVERIFY(thread.stop());
    QVERIFY(polls > 0);
    QCOMPARE(log.recordsWritten(), 2000);

    KivLogHandler reader;
    QVERIFY(reader.open(file));
    QVERIFY(reader.getDataInit(false));
    QCOMPARE(reader.recordCount(), 2000);
    ScanRecord scan;
    QCOMPARE(reader.seek(1999), 1999);
    QCOMPARE(reader.readRecord(scan), 1999);
    QCOMPARE(scan.distances, QVector<int>(kSteps, 1999));
}

void TestLogConcurrency::readerThreadAndSeeks()
{
    KivLogHandler writer;
    const QString file = m_files.path(QStringLiteral("shared.ubh"));
    QVERIFY(LogFixture::createLog(writer, file, 6, kSteps - 1));
    for (int n = 0; n < 300; ++n) {
        QVERIFY(writer.writeScan(numbered(n)) > 0);
    }
    QVERIFY(writer.close());

    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 300);
    Reader reader;
    reader.log = &log;
    Thread thread(&Reader::run, &reader);
    reader.thread = &thread;
    thread.start();
    QRandomGenerator random(7);
    int seeks = 0;
    while (reader.reads.load() < 3000) {
        QVERIFY(log.seek(random.bounded(300)) >= 0);
        QVERIFY(log.currentIndex() >= 0);
        const QString time = log.currentRecordTime();
        QVERIFY(time.isEmpty() || time.startsWith(QLatin1String("20")));
        ++seeks;
    }
    QVERIFY(thread.stop());
    QVERIFY(seeks > 0);
    QCOMPARE(reader.torn.load(), 0);
}

QTEST_GUILESS_MAIN(TestLogConcurrency)
#include "tst_logconcurrency.moc"
