#include <QDial>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "plot/orientationcontrolwidget.h"

namespace {

struct Popup
{
    QDial* dial() const { return widget.findChild<QDial*>(QStringLiteral("sensorRotationDial")); }
    QDoubleSpinBox* spin() const
    {
        return widget.findChild<QDoubleSpinBox*>(QStringLiteral("sensorRotationSpin"));
    }
    QToolButton* flip() const
    {
        return widget.findChild<QToolButton*>(QStringLiteral("flipButton"));
    }

    OrientationControlWidget widget;
};

}  // namespace

class TestOrientationControlWidget : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void rotation_data();
    void rotation();
    void flipReportsEvenWithoutChange();
    void blockedSignalsSetTheControlsSilently();
};

void TestOrientationControlWidget::form()
{
    Popup popup;
    QVERIFY(popup.dial() && popup.spin() && popup.flip());
    QCOMPARE(popup.widget.objectName(), QStringLiteral("OrientationControlWidget"));
    QCOMPARE(popup.widget.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Orientation  Control"));
    QCOMPARE(popup.dial()->maximum(), 359);
    QVERIFY(popup.dial()->wrapping());
    QVERIFY(popup.dial()->invertedAppearance());
    QCOMPARE(popup.spin()->maximum(), 359.99);
    QCOMPARE(popup.spin()->suffix(), QStringLiteral("°"));
    QVERIFY(popup.flip()->isCheckable());
    QVERIFY(!popup.flip()->icon().isNull());
}

void TestOrientationControlWidget::rotation_data()
{
    QTest::addColumn<QString>("through");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("dial");
    QTest::addColumn<double>("spin");
    QTest::addColumn<double>("reported");

    QTest::newRow("call, 45.5") << "call" << 45.5 << 45 << 45.5 << 45.5;
    QTest::newRow("dial to 90") << "dial" << 90.0 << 90 << 90.0 << 90.0;
    QTest::newRow("spin to 123.45") << "spin" << 123.45 << 123 << 123.45 << 123.45;
    // The popup's controls stop short of a full turn (the wrapping dial counts 360 round to 1,
    // past its 359); the value itself is reported as given.
    QTest::newRow("call, 360") << "call" << 360.0 << 1 << 359.99 << 360.0;
}

void TestOrientationControlWidget::rotation()
{
    QFETCH(QString, through);
    QFETCH(double, value);
    QFETCH(int, dial);
    QFETCH(double, spin);
    QFETCH(double, reported);

    Popup popup;
    QSignalSpy rotated(&popup.widget, &OrientationControlWidget::sensorRotationChanged);
    QSignalSpy flipped(&popup.widget, &OrientationControlWidget::sensorFlipped);

    if (through == QLatin1String("dial")) {
        popup.dial()->setValue(int(value));
    } else if (through == QLatin1String("spin")) {
        popup.spin()->setValue(value);
    } else {
        popup.widget.setSensorRotation(value);
    }

    QCOMPARE(popup.dial()->value(), dial);
    QCOMPARE(popup.spin()->value(), spin);
    QCOMPARE(rotated.count(), 1);
    QCOMPARE(rotated.at(0).at(0).toDouble(), reported);
    QCOMPARE(flipped.count(), 0);
}

void TestOrientationControlWidget::flipReportsEvenWithoutChange()
{
    Popup popup;
    QSignalSpy flipped(&popup.widget, &OrientationControlWidget::sensorFlipped);

    popup.flip()->click();
    QVERIFY(popup.flip()->isChecked());
    popup.widget.setSensorFlipped(true);
    popup.widget.setSensorFlipped(true);

    QCOMPARE(flipped.count(), 3);
    for (const QList<QVariant>& report : flipped) {
        QCOMPARE(report.at(0).toBool(), true);
    }
    QVERIFY(popup.widget.isSensorFlipped());
}

void TestOrientationControlWidget::blockedSignalsSetTheControlsSilently()
{
    Popup popup;
    QSignalSpy rotated(&popup.widget, &OrientationControlWidget::sensorRotationChanged);
    QSignalSpy flipped(&popup.widget, &OrientationControlWidget::sensorFlipped);

    popup.widget.blockSignals(true);
    popup.widget.setSensorRotation(210.25);
    popup.widget.setSensorFlipped(true);
    popup.widget.blockSignals(false);

    QCOMPARE(popup.dial()->value(), 210);
    QCOMPARE(popup.spin()->value(), 210.25);
    QVERIFY(popup.flip()->isChecked());
    QCOMPARE(rotated.count(), 0);
    QCOMPARE(flipped.count(), 0);
}

QTEST_MAIN(TestOrientationControlWidget)
#include "tst_orientationcontrolwidget.moc"
