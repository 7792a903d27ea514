// The "Canvas Settings" popup and its colour buttons: what a chosen, a cancelled and a set
// colour do, the swatch, the transparency spin box and a language change.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "plot/colorbutton.h"
#include "plot/colorsettingswidget.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"

namespace {

// A colour signal or a colour setter of the popup: both take the colour.
using ColorMember = void (ColorSettingsWidget::*)(QColor);
using ColorGetter = QColor (ColorSettingsWidget::*)() const;

struct Popup
{
    Popup() { widget.setDialogs(&dialogs); }

    ColorButton* button(const QString& name) const { return widget.findChild<ColorButton*>(name); }
    template <typename T>
    T* child(const char* name) const
    {
        return widget.findChild<T*>(QLatin1String(name));
    }

    ScriptedUserDialogs dialogs;
    ColorSettingsWidget widget;
};

/// Every colour signal of the popup, counted together.
struct ColorSpies
{
    explicit ColorSpies(ColorSettingsWidget* widget)
        : rangeLine(widget, &ColorSettingsWidget::rangeLineColorChanged)
        , rangeFill(widget, &ColorSettingsWidget::rangeFillColorChanged)
        , levelLine(widget, &ColorSettingsWidget::levelLineColorChanged)
        , levelFill(widget, &ColorSettingsWidget::levelFillColorChanged)
    {}
    int total() const
    {
        return rangeLine.count() + rangeFill.count() + levelLine.count() + levelFill.count();
    }

    QSignalSpy rangeLine;
    QSignalSpy rangeFill;
    QSignalSpy levelLine;
    QSignalSpy levelFill;
};

/// Whether the button shows the swatch of `color` (whose pixels `swatch` checks).
bool showsSwatch(const QAbstractButton* button, const QColor& color)
{
    const QImage shown = button->icon().pixmap(16, 12).toImage();
    return shown == QPixmap::fromImage(ColorButton::swatch(color)).toImage();
}

}  // namespace

Q_DECLARE_METATYPE(ColorMember)
Q_DECLARE_METATYPE(ColorGetter)

class TestColorSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void chosenColorShowsAndSignalsOnce_data();
    void chosenColorShowsAndSignalsOnce();
    void cancelledDialogChangesNothing();
    void settersDoNotSignal_data();
    void settersDoNotSignal();
    void swatch_data();
    void swatch();
    void areaOpacity_data();
    void areaOpacity();
    void styleChoices();
    void languageChangeRefillsTheStyleChoicesSilently();
    void picture();
};

void TestColorSettingsWidget::form()
{
    Popup popup;
    QCOMPARE(popup.widget.objectName(), QStringLiteral("ColorSettingsWidget"));
    QCOMPARE(popup.child<QLabel>("label_7")->text(), QStringLiteral("Canvas Settings"));
    QCOMPARE(popup.child<QGroupBox>("areaGroupBox")->title(), QStringLiteral("Area"));
    QCOMPARE(popup.child<QSpinBox>("opacitySpinBox")->suffix(), QStringLiteral("%"));
    QVERIFY(popup.child<QGroupBox>("styleGroup")->isHidden());
    for (const char* name :
         {"rangeLineColor", "rangeFillColor", "levelLineColor", "levelFillColor"}) {
        ColorButton* button = popup.button(QLatin1String(name));
        QVERIFY2(button, name);
        QCOMPARE(button->size(), QSize(40, 20));
        QCOMPARE(button->color(), QColor(255, 255, 255));
        QVERIFY(!button->autoDefault());
        // No swatch until a colour is set.
        QVERIFY(button->icon().isNull());
    }
    QCOMPARE(popup.child<QComboBox>("lineStyle")->itemText(1), QStringLiteral("Line"));
    QCOMPARE(popup.child<QComboBox>("errorStyle")->itemText(1), QStringLiteral("Max"));
}

void TestColorSettingsWidget::chosenColorShowsAndSignalsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<ColorMember>("signal");
    QTest::addColumn<ColorGetter>("getter");

    QTest::newRow("range line") << "rangeLineColor" << &ColorSettingsWidget::rangeLineColorChanged
                                << &ColorSettingsWidget::rangeLineColor;
    QTest::newRow("range fill") << "rangeFillColor" << &ColorSettingsWidget::rangeFillColorChanged
                                << &ColorSettingsWidget::rangeFillColor;
    QTest::newRow("level line") << "levelLineColor" << &ColorSettingsWidget::levelLineColorChanged
                                << &ColorSettingsWidget::levelLineColor;
    QTest::newRow("level fill") << "levelFillColor" << &ColorSettingsWidget::levelFillColorChanged
                                << &ColorSettingsWidget::levelFillColor;
}

void TestColorSettingsWidget::chosenColorShowsAndSignalsOnce()
{
    QFETCH(QString, button);
    QFETCH(ColorMember, signal);
    QFETCH(ColorGetter, getter);

    Popup popup;
    const QColor before(10, 20, 30);
    ColorButton* colorButton = popup.button(button);
    colorButton->setColor(before);
    const QColor chosen(200, 40, 90, 120);
    popup.dialogs.answerColor(chosen);
    ColorSpies all(&popup.widget);
    QSignalSpy matching(&popup.widget, signal);
    QSignalSpy changed(colorButton, &ColorButton::changed);
    QVERIFY(popup.widget.isHidden());

    colorButton->click();

    QCOMPARE(matching.count(), 1);
    QCOMPARE(matching.at(0).at(0).value<QColor>(), chosen);
    QCOMPARE(all.total(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE((popup.widget.*getter)(), chosen);
    QVERIFY(showsSwatch(colorButton, chosen));
    // The dialog took the popup away; the choice brings it back.
    QVERIFY(popup.widget.isVisible());

    const ScriptedUserDialogs::Request request = popup.dialogs.requests().constLast();
    QVERIFY(request.isColorDialog);
    QCOMPARE(request.title, QStringLiteral("Select Color"));
    QCOMPARE(request.initialColor, before);
    QVERIFY(request.showAlpha);
}

void TestColorSettingsWidget::cancelledDialogChangesNothing()
{
    Popup popup;
    ColorButton* button = popup.button(QStringLiteral("rangeFillColor"));
    const QColor before(0, 255, 0, 64);
    button->setColor(before);
    ColorSpies all(&popup.widget);
    QSignalSpy changed(button, &ColorButton::changed);
    QSignalSpy colorChanged(button, &ColorButton::colorChanged);

    button->click();  // unscripted: cancelled

    QCOMPARE(popup.dialogs.requests().size(), 1);
    QCOMPARE(button->color(), before);
    QVERIFY(showsSwatch(button, before));
    QCOMPARE(all.total() + changed.count() + colorChanged.count(), 0);
    QVERIFY(popup.widget.isHidden());
}

void TestColorSettingsWidget::settersDoNotSignal_data()
{
    QTest::addColumn<ColorMember>("setter");
    QTest::addColumn<ColorGetter>("getter");
    QTest::addColumn<QString>("button");

    QTest::newRow("range line") << &ColorSettingsWidget::setRangeLineColor
                                << &ColorSettingsWidget::rangeLineColor << "rangeLineColor";
    QTest::newRow("range fill") << &ColorSettingsWidget::setRangeFillColor
                                << &ColorSettingsWidget::rangeFillColor << "rangeFillColor";
    QTest::newRow("level line") << &ColorSettingsWidget::setLevelLineColor
                                << &ColorSettingsWidget::levelLineColor << "levelLineColor";
    QTest::newRow("level fill") << &ColorSettingsWidget::setLevelFillColor
                                << &ColorSettingsWidget::levelFillColor << "levelFillColor";
}

void TestColorSettingsWidget::settersDoNotSignal()
{
    QFETCH(ColorMember, setter);
    QFETCH(ColorGetter, getter);
    QFETCH(QString, button);

    Popup popup;
    ColorSpies all(&popup.widget);
    QSignalSpy changed(popup.button(button), &ColorButton::changed);
    const QColor color(127, 0, 127);

    (popup.widget.*setter)(color);

    QCOMPARE((popup.widget.*getter)(), color);
    QVERIFY(showsSwatch(popup.button(button), color));
    QCOMPARE(all.total() + changed.count(), 0);
}

void TestColorSettingsWidget::swatch_data()
{
    QTest::addColumn<QColor>("color");
    QTest::newRow("opaque") << QColor(0, 127, 0);
    QTest::newRow("translucent") << QColor(255, 0, 255, 64);
    QTest::newRow("alpha 0") << QColor(30, 60, 90, 0);
}

void TestColorSettingsWidget::swatch()
{
    QFETCH(QColor, color);
    ColorButton button;
    button.setColor(color);
    QCOMPARE(button.iconSize(), QSize(16, 12));

    const QImage image = ColorButton::swatch(color);
    QCOMPARE(image.size(), QSize(16, 12));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool frame = x == 0 || y == 0 || x == 15 || y == 11;
            const QRgb expected = frame ? qRgba(0, 0, 0, 0) : color.rgba();
            QVERIFY2(image.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestColorSettingsWidget::areaOpacity_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("emitted");

    QTest::newRow("current value") << 0 << 0 << 0;
    QTest::newRow("new value") << 35 << 35 << 1;
    QTest::newRow("above the range") << 150 << 100 << 1;
    QTest::newRow("below the range") << -5 << 0 << 0;
}

void TestColorSettingsWidget::areaOpacity()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    QFETCH(int, emitted);

    Popup popup;
    QSignalSpy opacity(&popup.widget, &ColorSettingsWidget::areaOpacityChanged);
    popup.widget.setAreaOpacity(value);
    QCOMPARE(popup.widget.areaOpacity(), shown);
    QCOMPARE(opacity.count(), emitted);
    if (emitted) {
        QCOMPARE(opacity.at(0).at(0).toInt(), shown);
    }
}

void TestColorSettingsWidget::styleChoices()
{
    Popup popup;
    QSignalSpy polygon(&popup.widget, &ColorSettingsWidget::plotPolygonSelected);
    QSignalSpy errorAsZero(&popup.widget, &ColorSettingsWidget::plotErrorAsZero);
    popup.child<QComboBox>("lineStyle")->setCurrentIndex(1);
    popup.child<QComboBox>("errorStyle")->setCurrentIndex(1);
    popup.child<QComboBox>("lineStyle")->setCurrentIndex(0);
    QCOMPARE(polygon.count(), 2);
    QCOMPARE(polygon.at(0).at(0).toBool(), false);
    QCOMPARE(polygon.at(1).at(0).toBool(), true);
    QCOMPARE(errorAsZero.count(), 1);
    QCOMPARE(errorAsZero.at(0).at(0).toBool(), false);
}

void TestColorSettingsWidget::languageChangeRefillsTheStyleChoicesSilently()
{
    Popup popup;
    auto* lineStyle = popup.child<QComboBox>("lineStyle");
    auto* errorStyle = popup.child<QComboBox>("errorStyle");
    lineStyle->setCurrentIndex(1);
    errorStyle->setCurrentIndex(1);
    QSignalSpy polygon(&popup.widget, &ColorSettingsWidget::plotPolygonSelected);
    QSignalSpy errorAsZero(&popup.widget, &ColorSettingsWidget::plotErrorAsZero);

    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&popup.widget, &change);

    QCOMPARE(lineStyle->count(), 2);
    QCOMPARE(lineStyle->currentText(), QStringLiteral("Polygon"));
    QCOMPARE(errorStyle->count(), 2);
    QCOMPARE(errorStyle->currentText(), QStringLiteral("Zero"));
    QCOMPARE(polygon.count() + errorAsZero.count(), 0);
    QCOMPARE(popup.child<QLabel>("opacityLabel")->text(), QStringLiteral("Transparency"));
    // The combo boxes talk again afterwards.
    QVERIFY(!lineStyle->signalsBlocked());
    lineStyle->setCurrentIndex(1);
    QCOMPARE(polygon.count(), 1);
}

void TestColorSettingsWidget::picture()
{
    Popup popup;
    popup.widget.setRangeLineColor(QColor(0, 127, 0));
    popup.widget.setRangeFillColor(QColor(0, 255, 0, 64));
    popup.widget.setLevelLineColor(QColor(127, 0, 127));
    popup.widget.setLevelFillColor(QColor(255, 0, 255, 64));
    popup.widget.setAreaOpacity(30);
    popup.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.widget));
    // The layout's minimum size wins over the initial 143 x 100.
    QVERIFY(popup.widget.width() >= popup.widget.minimumSizeHint().width());
    QVERIFY(
        !saveScreenshots(&popup.widget, QStringLiteral("plot_color_settings")).contains(QString()));
}

QTEST_MAIN(TestColorSettingsWidget)
#include "tst_colorsettingswidget.moc"
