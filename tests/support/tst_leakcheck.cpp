// The leak check of the sanitized build (leakcheck.cpp): a leak of our code fails the program
// wherever the event loop called it from, and what the libraries leak of their own does not.
// Each case runs in a process of its own, with the fast and with the slow unwinder.
#include <QProcess>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWidget>
#include <QtTest>

namespace {

// Set by the parent test for a child process that runs one case.
const char* const kChildVariable = "SKARNEL_TEST_LEAK_CASE";

bool isChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

}  // namespace

/// Loses what it makes.
class Loser : public QObject
{
    Q_OBJECT

public slots:
    void loseObject()
    {
        new QObject;
        ++made;
    }

public:
    int made = 0;
};

class TestLeakCheck : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void slotFromTimer();
    void lambdaFromWebPage();
    void librariesOnly();
};

void TestLeakCheck::verdict_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QByteArray>("unwinder");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QByteArray>("named");

    for (const QByteArray& unwinder : {QByteArray("fast"), QByteArray("slow")}) {
        QTest::addRow("slot from a timer, %s unwinder", unwinder.constData())
            << "slotFromTimer" << unwinder << true << QByteArray("Loser::loseObject");
        QTest::addRow("lambda from a web page, %s unwinder", unwinder.constData())
            << "lambdaFromWebPage" << unwinder << true << QByteArray("lambdaFromWebPage");
        QTest::addRow("libraries only, %s unwinder", unwinder.constData())
            << "librariesOnly" << unwinder << false << QByteArray("accepted");
    }
}

void TestLeakCheck::verdict()
{
    QFETCH(QString, function);
    QFETCH(QByteArray, unwinder);
    QFETCH(bool, fails);
    QFETCH(QByteArray, named);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), function);
    environment.insert(
        QStringLiteral("ASAN_OPTIONS"),
        QStringLiteral("detect_leaks=1:fast_unwind_on_malloc=%1").arg(unwinder == "fast" ? 1 : 0));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(300000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
    // The case itself passed; only the check may fail the program.
    QVERIFY2(output.contains("PASS   : TestLeakCheck::" + function.toLatin1() + "()"),
             output.constData());
    QVERIFY2((child.exitCode() != 0) == fails, output.constData());
    QVERIFY2(output.contains(named), output.constData());
}

void TestLeakCheck::slotFromTimer()
{
    if (!isChild()) {
        QSKIP("run by verdict in a process of its own");
    }
    Loser loser;
    QTimer::singleShot(0, &loser, &Loser::loseObject);
    QTRY_COMPARE(loser.made, 1);
}

void TestLeakCheck::lambdaFromWebPage()
{
    if (!isChild()) {
        QSKIP("run by verdict in a process of its own");
    }
    QWebPage page;
    bool loaded = false;
    connect(&page, &QWebPage::loadFinished, this, [&loaded] {
        new QObject;
        loaded = true;
    });
    page.mainFrame()->setHtml(QStringLiteral("<p>page</p>"));
    QTRY_VERIFY(loaded);
}

// A window shown on the offscreen platform and a web page given its HTML: both libraries keep
// allocations they never free.
void TestLeakCheck::librariesOnly()
{
    if (!isChild()) {
        QSKIP("run by verdict in a process of its own");
    }
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWebPage page;
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    // The page may finish loading inside setHtml, before any wait.
    page.mainFrame()->setHtml(QStringLiteral("<p>page</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
}

QTEST_MAIN(TestLeakCheck)
#include "tst_leakcheck.moc"
