#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "framework/skarnelplugin.h"
#include "sensor/kivdevice.h"
#include "support/scripteduserdialogs.h"

namespace {

class Panel : public SkarnelPlugin
{
public:
    QString title() const override { return QStringLiteral("Panel"); }
};

QToolButton* cancelButton(OperationProgress& overlay)
{
    return overlay.findChild<QToolButton*>(QStringLiteral("cancelButton"));
}

}  // namespace

class TestSkarnelPlugin : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void showProgress_data();
    void showProgress();
    void cancelSetsTheFlagUntilTheNextOperation();
    void sensorImagesReachTheOverlay();
    void dialogsCanBeReplaced();
    void sensorPointer_data();
    void sensorPointer();
    void sensorReadsNullOnceTheDeviceIsGone();
    void productNameChoosesThePicture_data();
    void productNameChoosesThePicture();
};

void TestSkarnelPlugin::defaults()
{
    Panel panel;
    QCOMPARE(panel.title(), QStringLiteral("Panel"));
    QVERIFY(panel.shortcut().isEmpty());
    QVERIFY(panel.icon().isNull());
    QVERIFY(!panel.isCanceled());
    QVERIFY(panel.progressOverlay().isWindow());
    QVERIFY(!panel.progressOverlay().parent());
    QVERIFY(!panel.progressOverlay().isVisible());
}

void TestSkarnelPlugin::showProgress_data()
{
    QTest::addColumn<quint64>("maximum");
    QTest::addColumn<bool>("cancelEnabled");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("barMaximum");
    QTest::addColumn<QString>("detail");

    QTest::newRow("counted") << quint64(5) << true << true << 100 << "Processing... 0/5";
    QTest::newRow("busy") << quint64(0) << true << true << 0 << "";
    QTest::newRow("cancel disabled still enabled")
        << quint64(2) << false << true << 100 << "Processing... 0/2";
    QTest::newRow("prepared, not shown")
        << quint64(3) << false << false << 100 << "Processing... 0/3";
}

void TestSkarnelPlugin::showProgress()
{
    QFETCH(quint64, maximum);
    QFETCH(bool, cancelEnabled);
    QFETCH(bool, show);
    QFETCH(int, barMaximum);
    QFETCH(QString, detail);

    Panel panel;
    OperationProgress& overlay = panel.progressOverlay();
    overlay.setValue(1);
    panel.showProgress(QStringLiteral("Reading"), OperationProgress::SENSOR_TO_PC, maximum,
                       cancelEnabled, show);
    QCOMPARE(overlay.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Reading"));
    QCOMPARE(overlay.findChild<QProgressBar*>(QStringLiteral("progress"))->maximum(), barMaximum);
    QCOMPARE(overlay.findChild<QLabel*>(QStringLiteral("detailLabel"))->text(), detail);
    QVERIFY(overlay.findChild<QLabel*>(QStringLiteral("operation"))->movie());
    QVERIFY(cancelButton(overlay)->isEnabled());
    QCOMPARE(overlay.isVisible(), show);
}

void TestSkarnelPlugin::cancelSetsTheFlagUntilTheNextOperation()
{
    Panel panel;
    OperationProgress& overlay = panel.progressOverlay();
    panel.showProgress(QStringLiteral("Writing"), OperationProgress::PC_TO_SENSOR, 3, true, true);
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));

    // A panel's loop: one step per round, cancelled by the user after the first step.
    quint64 done = 0;
    while (done < 3 && !panel.isCanceled()) {
        ++done;
        overlay.setValue(done);
        if (done == 1) {
            QTest::mouseClick(cancelButton(overlay), Qt::LeftButton);
        }
        QCoreApplication::processEvents();
    }
    overlay.hide();
    QCOMPARE(done, quint64(1));
    QVERIFY(panel.isCanceled());

    panel.showProgress(QStringLiteral("Again"), OperationProgress::PC_TO_SENSOR, 3, true, false);
    QVERIFY(!panel.isCanceled());

    QVERIFY(overlay.close());
    QVERIFY(panel.isCanceled());
}

void TestSkarnelPlugin::sensorImagesReachTheOverlay()
{
    Panel panel;
    panel.setSensorImages({{QStringLiteral("UAM"), QStringLiteral(":/icons/desktop.png")}});
    QCOMPARE(panel.sensorImage(QStringLiteral("UAM-01LP")), QStringLiteral(":/icons/desktop.png"));
    QCOMPARE(panel.progressOverlay().sensorImage(QStringLiteral("UAM")),
             QStringLiteral(":/icons/desktop.png"));
    QCOMPARE(panel.sensorImage(QStringLiteral("---")),
             QStringLiteral(":/OperationProgress/unknown"));
}

void TestSkarnelPlugin::dialogsCanBeReplaced()
{
    Panel panel;
    QVERIFY(dynamic_cast<WidgetUserDialogs*>(panel.dialogs()));
    ScriptedUserDialogs scripted;
    panel.setDialogs(&scripted);
    QCOMPARE(panel.dialogs(), &scripted);
    scripted.answer(QMessageBox::No);
    QCOMPARE(panel.dialogs()->ask(&panel, QStringLiteral("Skarnel"), QStringLiteral("Save?")),
             QMessageBox::No);
    panel.setDialogs(nullptr);
    QVERIFY(dynamic_cast<WidgetUserDialogs*>(panel.dialogs()));
}

void TestSkarnelPlugin::sensorPointer_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("expected");

    // 0: no device, 1 and 2: two devices.
    QTest::newRow("set") << 0 << 1 << 1;
    QTest::newRow("same device again") << 1 << 1 << 1;
    QTest::newRow("another device") << 1 << 2 << 2;
    QTest::newRow("null clears") << 1 << 0 << 0;
}

void TestSkarnelPlugin::sensorPointer()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, expected);
    KivDevice one;
    KivDevice two;
    AreaSensor* devices[] = {nullptr, &one, &two};
    Panel panel;
    QCOMPARE(panel.sensor(), nullptr);
    panel.setSensor(devices[first]);
    panel.setSensor(devices[second]);
    QCOMPARE(panel.sensor(), devices[expected]);
}

void TestSkarnelPlugin::sensorReadsNullOnceTheDeviceIsGone()
{
    Panel panel;
    {
        KivDevice device;
        panel.setSensor(&device);
        QCOMPARE(panel.sensor(), &device);
    }
    QCOMPARE(panel.sensor(), nullptr);
    // Showing the overlay must not reach for the destroyed device.
    panel.showProgress(QStringLiteral("Reading"), OperationProgress::SENSOR_TO_PC, 1, false, false);
}

void TestSkarnelPlugin::productNameChoosesThePicture_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<QString>("picture");

    QTest::newRow("no device") << QByteArray() << ":/icons/exit.png";
    QTest::newRow("named product")
        << QByteArray("product_name,5=ZX-EMU-40") << ":/icons/desktop.png";
    QTest::newRow("device without a product name")
        << QByteArray("serial_number,5=1") << ":/SettingFieldWidget/default.png";
}

void TestSkarnelPlugin::productNameChoosesThePicture()
{
    QFETCH(QByteArray, information);
    QFETCH(QString, picture);
    Panel panel;
    KivDevice device;
    if (!information.isEmpty()) {
        device.loadInformation(information);
        panel.setSensor(&device);
    }
    panel.setSensorImages(
        {{QStringLiteral("---"), QStringLiteral(":/icons/exit.png")},
         {QStringLiteral("ZX-EMU"), QStringLiteral(":/icons/desktop.png")},
         {QStringLiteral("Not set"), QStringLiteral(":/SettingFieldWidget/default.png")}});
    panel.showProgress(QStringLiteral("Writing"), OperationProgress::PC_TO_SENSOR, 1, false, false);
    const QLabel* icon = panel.progressOverlay().findChild<QLabel*>(QStringLiteral("sensorIcon"));
    QVERIFY(icon);
    const QImage expected =
        QPixmap(picture).scaledToHeight(128, Qt::SmoothTransformation).toImage();
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), expected);
}

QTEST_MAIN(TestSkarnelPlugin)
#include "tst_skarnelplugin.moc"
