// The window's progress overlays on a real X server without a window manager, where nothing but
// the program itself decides which window stands above which: the overlay of a wait stays above
// the window it belongs to, so that the user sees the progress and its Cancel.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <optional>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "framework/operationprogress.h"
#include "logs/logextractorwidget.h"

class TestMainWindowStacking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void overlayAboveLogExtraction();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowStacking::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server of its own without a window manager");
    }
    QVERIFY(m_fixture.setUpFolder());
}

void TestMainWindowStacking::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

// The log extraction's showing waits for the sensor to leave its protection: the window's
// overlay of that wait, made with the main window long before the log extraction's window, came
// up behind that window, its Cancel out of reach. Once the wait is over and the panel closed the
// sensor has its protection back.
void TestMainWindowStacking::overlayAboveLogExtraction()
{
    m_fixture.reset();
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    const auto topLevel = [](const char* className, const QString& name = QString()) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* top : tops) {
            if (top->inherits(className) && (name.isEmpty() || top->objectName() == name)) {
                return top;
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The welcome dialog comes up over the fresh window; the user closes it.
    QWidget* welcome = topLevel("WelcomeDialog");
    QVERIFY(welcome);
    QTRY_VERIFY(welcome->isVisible());
    QTest::keyClick(welcome, Qt::Key_Escape);
    QTRY_VERIFY(!welcome->isVisible());
    auto* overlay = qobject_cast<OperationProgress*>(
        topLevel("OperationProgress", QStringLiteral("sequenceProgress")));
    QVERIFY(overlay);
    auto* action = w.findChild<QAction*>(QStringLiteral("actionLogExtraction"));
    QVERIFY(action && action->isEnabled());
    QVERIFY(emulator.control("hold PD"));

    action->trigger();
    auto* extractor = qobject_cast<LogExtractorWidget*>(topLevel("LogExtractorWidget"));
    QVERIFY(extractor);
    // The showing waits for the answer with the interface's timers running: what the X server
    // shows is looked at from one of them, once the overlay has been up a while, and again
    // after the panel was brought to the front, as a click on it does.
    std::optional<bool> aboveAtFirst;
    std::optional<bool> aboveAfterRaise;
    bool transient = false;
    QElapsedTimer since;
    QTimer look;
    look.setInterval(50);
    connect(&look, &QTimer::timeout, [&] {
        if (!overlay->isVisible() || !extractor->isVisible()) {
            return;
        }
        if (!since.isValid()) {
            since.start();
        } else if (!aboveAtFirst && since.elapsed() >= 300) {
            aboveAtFirst = QApplication::topLevelAt(overlay->geometry().center()) == overlay;
            transient = overlay->windowHandle() &&
                        overlay->windowHandle()->transientParent() == extractor->windowHandle();
            extractor->raise();
            since.restart();
        } else if (aboveAtFirst && !aboveAfterRaise && since.elapsed() >= 300) {
            aboveAfterRaise = QApplication::topLevelAt(overlay->geometry().center()) == overlay;
            emulator.control("release");
        }
    });
    look.start();
    QTRY_VERIFY_WITH_TIMEOUT(aboveAfterRaise.has_value(), 10000);
    look.stop();
    QVERIFY(*aboveAtFirst);
    QVERIFY(transient);
    QVERIFY(*aboveAfterRaise);

    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 10000);
    QTRY_VERIFY(extractor->isVisible());
    QVERIFY(extractor->close());
    // Closed, the panel gives the sensor its protection back and the scans run again.
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY2(commandsOf(requests).contains("PE"), commandsOf(requests).join(' ').constData());
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
    QVERIFY(ConnectingFixture::isConnected(w));
}

QTEST_MAIN(TestMainWindowStacking)
#include "tst_mainwindowstacking.moc"
