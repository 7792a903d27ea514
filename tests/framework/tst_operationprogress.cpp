#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMovie>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "framework/operationprogress.h"

namespace {

struct Parts
{
    explicit Parts(OperationProgress& overlay)
        : header(overlay.findChild<QLabel*>(QStringLiteral("label")))
        , detail(overlay.findChild<QLabel*>(QStringLiteral("detailLabel")))
        , operation(overlay.findChild<QLabel*>(QStringLiteral("operation")))
        , sensorIcon(overlay.findChild<QLabel*>(QStringLiteral("sensorIcon")))
        , computer(overlay.findChild<QLabel*>(QStringLiteral("label_3")))
        , bar(overlay.findChild<QProgressBar*>(QStringLiteral("progress")))
        , cancel(overlay.findChild<QToolButton*>(QStringLiteral("cancelButton")))
    {}

    QLabel* header;
    QLabel* detail;
    QLabel* operation;
    QLabel* sensorIcon;
    QLabel* computer;
    QProgressBar* bar;
    QToolButton* cancel;
};

}  // namespace

class TestOperationProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void count_data();
    void count();
    void busyHidesTheCount();
    void sensorImage_data();
    void sensorImage();
    void titleShowsPictureAndStopsAnimation();
    void direction_data();
    void direction();
    void closeRequest();
    void escapeCancels();
    void showAndCancel();
    void opensOverTheWindow_data();
    void opensOverTheWindow();
    void languageChangeRestoresFormTexts();
};

void TestOperationProgress::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
}

void TestOperationProgress::count_data()
{
    QTest::addColumn<quint64>("maximum");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");

    QTest::newRow("maximum 0 counts as 1") << quint64(0) << quint64(0) << 0 << "Processing... 0/1";
    QTest::newRow("1 of 3") << quint64(3) << quint64(1) << 33 << "Processing... 1/3";
    QTest::newRow("2 of 3 rounds up") << quint64(3) << quint64(2) << 67 << "Processing... 2/3";
    QTest::newRow("1 of 8 rounds half up") << quint64(8) << quint64(1) << 13 << "Processing... 1/8";
    QTest::newRow("done") << quint64(3) << quint64(3) << 100 << "Processing... 3/3";
    QTest::newRow("beyond the maximum") << quint64(3) << quint64(5) << 100 << "Processing... 5/3";
    QTest::newRow("beyond 32 bits") << quint64(10000000000ULL) << quint64(2500000000ULL) << 25
                                    << "Processing... 2500000000/10000000000";
}

void TestOperationProgress::count()
{
    QFETCH(quint64, maximum);
    QFETCH(quint64, count);
    QFETCH(int, percent);
    QFETCH(QString, text);

    OperationProgress overlay;
    Parts parts(overlay);
    parts.cancel->setEnabled(false);
    overlay.setMaximum(maximum);
    QCOMPARE(parts.bar->value(), 0);
    QVERIFY(parts.cancel->isEnabled());
    overlay.setValue(count);
    QCOMPARE(parts.bar->value(), percent);
    QCOMPARE(parts.detail->text(), text);
}

void TestOperationProgress::busyHidesTheCount()
{
    OperationProgress overlay;
    Parts parts(overlay);
    overlay.setMaximum(4);
    overlay.setValue(2);
    parts.cancel->setEnabled(false);
    overlay.setBusy();
    QCOMPARE(parts.bar->maximum(), 0);
    QCOMPARE(parts.detail->text(), QString());
    QVERIFY(parts.cancel->isEnabled());
    overlay.setMaximum(4);
    QCOMPARE(parts.bar->maximum(), 100);
    QCOMPARE(parts.detail->text(), QStringLiteral("Processing... 0/4"));
}

void TestOperationProgress::sensorImage_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("pictures");

    QTest::newRow("exact key") << QStringList{"ABC", "ABC-10"} << "ABC-10"
                               << QStringList{"ABC-10.png"};
    QTest::newRow("prefix") << QStringList{"ABC"} << "ABC-10" << QStringList{"ABC.png"};
    QTest::newRow("case matters") << QStringList{"abc"} << "ABC-10"
                                  << QStringList{":/OperationProgress/unknown"};
    QTest::newRow("no match") << QStringList{"ABC"} << "XYZ"
                              << QStringList{":/OperationProgress/unknown"};
    // The hash's own order used to pick either picture, differing between runs.
    QTest::newRow("longest of two prefixes")
        << QStringList{"AB", "ABC"} << "ABC-10" << QStringList{"ABC.png"};
    QTest::newRow("empty table") << QStringList{} << "---"
                                 << QStringList{":/OperationProgress/unknown"};
}

void TestOperationProgress::sensorImage()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, product);
    QFETCH(QStringList, pictures);

    QHash<QString, QString> images;
    for (const QString& key : keys) {
        images.insert(key, key + QStringLiteral(".png"));
    }
    OperationProgress overlay;
    overlay.setSensorImages(images);
    QVERIFY2(pictures.contains(overlay.sensorImage(product)),
             qPrintable(overlay.sensorImage(product)));
}

void TestOperationProgress::titleShowsPictureAndStopsAnimation()
{
    OperationProgress overlay;
    Parts parts(overlay);
    overlay.setDirection(OperationProgress::SENSOR_TO_PC);
    QVERIFY(parts.operation->movie());

    overlay.setTitle(QStringLiteral("Reading areas from sensor..."), QStringLiteral("XYZ"));
    QCOMPARE(parts.header->text(), QStringLiteral("Reading areas from sensor..."));
    QVERIFY(!parts.operation->movie());
    QVERIFY(parts.sensorIcon->pixmap(Qt::ReturnByValue).height() == 128);

    overlay.setSensorImages({{QStringLiteral("XYZ"), QStringLiteral(":/missing.png")}});
    overlay.setTitle(QStringLiteral("again"), QStringLiteral("XYZ"));
    QVERIFY(parts.sensorIcon->pixmap(Qt::ReturnByValue).isNull());

    overlay.setDirection(static_cast<OperationProgress::DirectionType>(7));
    QVERIFY(!parts.operation->movie());
}

void TestOperationProgress::direction_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("movie");

    QTest::newRow("to the sensor")
        << int(OperationProgress::PC_TO_SENSOR) << ":/OperationProgress/sending.gif";
    QTest::newRow("to a file") << int(OperationProgress::PC_TO_FILE)
                               << ":/OperationProgress/sending.gif";
    QTest::newRow("from the sensor")
        << int(OperationProgress::SENSOR_TO_PC) << ":/OperationProgress/receiving.gif";
    QTest::newRow("from a file") << int(OperationProgress::FILE_TO_PC)
                                 << ":/OperationProgress/receiving.gif";
}

void TestOperationProgress::direction()
{
    QFETCH(int, direction);
    QFETCH(QString, movie);

    OperationProgress overlay;
    Parts parts(overlay);
    overlay.setDirection(static_cast<OperationProgress::DirectionType>(direction));
    QVERIFY(parts.operation->movie());
    QCOMPARE(parts.operation->movie()->fileName(), movie);
    QVERIFY(parts.operation->movie()->isValid());
    QCOMPARE(parts.operation->movie()->state(), QMovie::Running);
}

void TestOperationProgress::closeRequest()
{
    OperationProgress overlay;
    Parts parts(overlay);
    QSignalSpy canceled(&overlay, &OperationProgress::operationCanceled);
    overlay.show();

    overlay.setCancelEnabled(false);
    QVERIFY(!overlay.close());
    QVERIFY(overlay.isVisible());
    QCOMPARE(canceled.count(), 0);

    overlay.setCancelEnabled(true);
    QVERIFY(overlay.close());
    QVERIFY(!overlay.isVisible());
    QCOMPARE(canceled.count(), 1);
    QVERIFY(!parts.cancel->isEnabled());

    overlay.show();
    QVERIFY(!overlay.close());
    QCOMPARE(canceled.count(), 1);
}

// Escape did nothing on the overlay, though it has a Cancel button as a dialog does.
void TestOperationProgress::escapeCancels()
{
    OperationProgress overlay;
    Parts parts(overlay);
    QSignalSpy canceled(&overlay, &OperationProgress::operationCanceled);
    overlay.setMaximum(10);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));

    overlay.setCancelEnabled(false);
    QTest::keyClick(&overlay, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 0);

    overlay.setCancelEnabled(true);
    QTest::keyClick(parts.cancel, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 1);
    QVERIFY(!parts.cancel->isEnabled());
    QTest::keyClick(&overlay, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 1);
}

void TestOperationProgress::showAndCancel()
{
    OperationProgress overlay;
    Parts parts(overlay);
    connect(&overlay, &OperationProgress::operationCanceled, &overlay, &QWidget::hide);
    QSignalSpy canceled(&overlay, &OperationProgress::operationCanceled);

    overlay.setTitle(QStringLiteral("Writing"), QStringLiteral("---"));
    overlay.setDirection(OperationProgress::PC_TO_SENSOR);
    overlay.setMaximum(10);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QVERIFY(overlay.isModal());
    QCOMPARE(overlay.windowTitle(), QStringLiteral("Skarnel"));

    QTest::mouseClick(parts.cancel, Qt::LeftButton);
    QCOMPARE(canceled.count(), 1);
    QVERIFY(!parts.cancel->isEnabled());
    QTRY_VERIFY(!overlay.isVisible());
}

void TestOperationProgress::opensOverTheWindow_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("window active") << true;
    // A link lost while the user works in another program: no window of ours is active.
    QTest::newRow("another program active") << false;
}

// Without a parent window the overlay came up at a corner of the screen, over the menu bar.
void TestOperationProgress::opensOverTheWindow()
{
    QFETCH(bool, active);
    QMainWindow window;
    window.setGeometry(120, 90, 500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(active ? &window : nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), active ? &window : nullptr);

    OperationProgress overlay;
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QCOMPARE(overlay.frameGeometry().center(), window.frameGeometry().center());
    // Its pictures are decoded as it is first shown, not with the window: shown before any
    // operation named a sensor, it still has both.
    Parts parts(overlay);
    QVERIFY(!parts.sensorIcon->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!parts.computer->pixmap(Qt::ReturnByValue).isNull());
}

void TestOperationProgress::languageChangeRestoresFormTexts()
{
    OperationProgress overlay;
    Parts parts(overlay);
    overlay.setTitle(QStringLiteral("Writing"), QStringLiteral("---"));
    overlay.setMaximum(4);
    overlay.setValue(4);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&overlay, &change);
    QCOMPARE(parts.header->text(), QStringLiteral("TextLabel"));
    QCOMPARE(overlay.windowTitle(), QStringLiteral("Operation Progress"));
    QCOMPARE(parts.cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(parts.detail->text(), QStringLiteral("Processing... 0/4"));
    QCOMPARE(parts.bar->value(), 0);
    QVERIFY(!parts.sensorIcon->pixmap(Qt::ReturnByValue).isNull());
}

QTEST_MAIN(TestOperationProgress)
#include "tst_operationprogress.moc"
