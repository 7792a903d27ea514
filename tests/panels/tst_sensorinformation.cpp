#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "panels/sensorinformation.h"
#include "sensor/qzelconnection.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/sentcommand.h"

class TestSensorInformation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyOpeningReadsAgain_data();
    void everyOpeningReadsAgain();
    void sdCardRowOnlyWhenReported_data();
    void sdCardRowOnlyWhenReported();
    void pictureIs128PixelsHigh_data();
    void pictureIs128PixelsHigh();
    void withoutConnection_data();
    void withoutConnection();
    void pictures();

private:
    bool start(const QString& model = QStringLiteral("full"));
    QString shown(const char* label) const;
    bool rowVisible(const char* label) const;
    void open();

    std::unique_ptr<EmulatorDevice> m_emulator;
    std::unique_ptr<SensorInformation> m_window;
    QTemporaryDir m_pictures;
};

void TestSensorInformation::initTestCase()
{
    QVERIFY2(!EmulatorProcess::program().isEmpty(), "SKARNEL_EMULATOR is not set");
    QVERIFY(m_pictures.isValid());
}

void TestSensorInformation::init()
{
    m_emulator = std::make_unique<EmulatorDevice>();
    m_window = std::make_unique<SensorInformation>();
}

void TestSensorInformation::cleanup()
{
    m_window.reset();
    m_emulator.reset();
}

bool TestSensorInformation::start(const QString& model)
{
    if (!m_emulator->start(EmulatorProcess::Tcp, model)) {
        qWarning() << m_emulator->errorString();
        return false;
    }
    m_window->setSensor(&m_emulator->device());
    return true;
}

QString TestSensorInformation::shown(const char* label) const
{
    return m_window->findChild<QLabel*>(QLatin1String(label))->text();
}

bool TestSensorInformation::rowVisible(const char* label) const
{
    const QString name = QLatin1String(label);
    return m_window->findChild<QLabel*>(name)->isVisibleTo(m_window.get()) &&
           m_window->findChild<QLabel*>(name + QStringLiteral("_text"))
               ->isVisibleTo(m_window.get());
}

void TestSensorInformation::open()
{
    m_window->close();
    m_window->show();
}

void TestSensorInformation::everyOpeningReadsAgain_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("shownStatus");
    QTest::newRow("two dotted parts") << QByteArray("window.dirty") << "Window.Dirty";
    QTest::newRow("one word") << QByteArray("ok") << "Ok";
    QTest::newRow("empty part kept") << QByteArray("laser..off") << "Laser..Off";
}

void TestSensorInformation::everyOpeningReadsAgain()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, shownStatus);

    QVERIFY(start());
    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    open();
    QCOMPARE(sentCommands(sent), QList<QByteArray>{"IN"});
    QCOMPARE(shown("productNameLabel"), QStringLiteral("ZX-EMU-40"));
    QCOMPARE(shown("serialNumberLabel"), QStringLiteral("40000001"));
    QCOMPARE(shown("firmwareVersionLabel"), QStringLiteral("2.0.0"));
    QCOMPARE(shown("sensorStatusLabel"), QStringLiteral("Ok"));

    QVERIFY(m_emulator->control("state protection " + status));
    open();
    QCOMPARE(sentCommands(sent), (QList<QByteArray>{"IN", "IN"}));
    QCOMPARE(shown("sensorStatusLabel"), shownStatus);

    // A language change while the window is open once put "Not Available" in every row.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_window.get(), &change);
    QCOMPARE(shown("sensorStatusLabel"), shownStatus);
    QCOMPARE(shown("productNameLabel"), QStringLiteral("ZX-EMU-40"));
    QCOMPARE(shown("sdCardStatusLabel"), QStringLiteral("ok"));
}

void TestSensorInformation::sdCardRowOnlyWhenReported_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("sdCard");
    QTest::newRow("with an SD card: five rows") << "full" << true;
    QTest::newRow("without: four rows") << "plain" << false;
}

void TestSensorInformation::sdCardRowOnlyWhenReported()
{
    QFETCH(QString, model);
    QFETCH(bool, sdCard);

    QVERIFY(start(model));
    open();
    QCOMPARE(rowVisible("sdCardStatusLabel"), sdCard);
    QVERIFY(rowVisible("sensorStatusLabel"));
    if (sdCard) {
        QCOMPARE(shown("sdCardStatusLabel"), QStringLiteral("ok"));
    }
}

void TestSensorInformation::pictureIs128PixelsHigh_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    QTest::newRow("wide and small") << QSize(64, 16) << 512;
    QTest::newRow("tall and large") << QSize(300, 1200) << 32;
    QTest::newRow("square") << QSize(96, 96) << 128;
}

void TestSensorInformation::pictureIs128PixelsHigh()
{
    QFETCH(QSize, size);
    QFETCH(int, width);

    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    const QString path = m_pictures.filePath(QStringLiteral("sensor.png"));
    QVERIFY(picture.save(path));
    // The key is a beginning of the product name, as the picture table allows.
    m_window->setSensorImages({{QStringLiteral("ZX-EMU"), path}});

    QVERIFY(start());
    open();
    const QPixmap shown =
        m_window->findChild<QLabel*>(QStringLiteral("sensorIcon"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.height(), 128);
    QCOMPARE(shown.width(), width);
}

void TestSensorInformation::withoutConnection_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<QString>("product");
    QTest::newRow("sensor read before") << true << true << "ZX-EMU-40";
    QTest::newRow("sensor never read") << true << false << "Not set";
    QTest::newRow("no device at all") << false << false << "Not set";
}

void TestSensorInformation::withoutConnection()
{
    QFETCH(bool, device);
    QFETCH(bool, readBefore);
    QFETCH(QString, product);

    if (device) {
        QVERIFY(start());
        if (readBefore) {
            open();
        }
        QVERIFY(m_emulator->injectFault("close"));
        QVERIFY(!m_emulator->device().isConnected());
    }
    QSignalSpy errors(m_window.get(), &SkarnelPlugin::error);
    open();
    QCOMPARE(shown("productNameLabel"), product);
    for (const char* label : {"serialNumberLabel", "firmwareVersionLabel", "sensorStatusLabel"}) {
        QCOMPARE(shown(label), QStringLiteral("Not Available"));
    }
    QVERIFY(!rowVisible("sdCardStatusLabel"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first(), (QVariantList{"Sensor Connection", "Sensor not connected."}));
    // The fallback picture, at the window's height.
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("sensorIcon"))
                 ->pixmap(Qt::ReturnByValue)
                 .height(),
             128);

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_window.get(), &change);
    QCOMPARE(shown("productNameLabel"), product);
    QCOMPARE(shown("serialNumberLabel"), QStringLiteral("Not Available"));

    open();
    QCOMPARE(errors.count(), 2);
}

void TestSensorInformation::pictures()
{
    m_window->setSensorImages(
        {{QStringLiteral("ZX-EMU-40"),
          QStringLiteral(SKARNEL_SOURCE_DIR "/profiles/images/zx-emu-40.png")}});
    QVERIFY(start());
    QVERIFY(m_emulator->control("state protection window.dirty"));
    m_window->resize(590, 189);
    open();
    QVERIFY(rowVisible("sdCardStatusLabel"));
    QVERIFY(
        !saveScreenshots(m_window.get(), QStringLiteral("sensorinformation")).contains(QString()));
}

QTEST_MAIN(TestSensorInformation)
#include "tst_sensorinformation.moc"
