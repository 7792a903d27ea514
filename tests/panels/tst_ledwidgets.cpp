#include <QGridLayout>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QVector>
#include <QtTest>
#include <memory>

#include "panels/checkedstatestobits.h"
#include "panels/ledbuttonwidget.h"
#include "panels/lediconmanager.h"
#include "panels/ledlabelwidget.h"
#include "support/screenshot.h"

namespace {

const QVector<LEDIconManager::LedColor> kColors = {LEDIconManager::Blue,   LEDIconManager::Green,
                                                   LEDIconManager::Orange, LEDIconManager::Red,
                                                   LEDIconManager::Yellow, LEDIconManager::Gray};

const char* colorName(LEDIconManager::LedColor color)
{
    return QMetaEnum::fromType<LEDIconManager::LedColor>().valueToKey(color);
}

/// Pixel content, whatever format the pixmap was kept in.
QImage pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

/// The picture of the label as the user sees it: a label draws it when first shown.
QImage shown(LEDLabelWidget& label)
{
    label.show();
    return pixels(label.pixmap(Qt::ReturnByValue));
}

QImage iconState(const LEDButtonWidget& button, QIcon::State state)
{
    return pixels(button.icon().pixmap(QSize(32, 32), QIcon::Normal, state));
}

/// Records the order in which a label announces its changes.
void recordChanges(LEDLabelWidget& label, QStringList* log)
{
    QObject::connect(&label, &LEDLabelWidget::textChanged, &label,
                     [log](const QString& text) { log->append("text " + text); });
    QObject::connect(&label, &LEDLabelWidget::numberChanged, &label,
                     [log](int number) { log->append("number " + QString::number(number)); });
}

}  // namespace

class TestLedWidgets : public QObject
{
    Q_OBJECT

private slots:
    void pictures();
    void textOnPicture();
    void newLabelDrawsNothing();
    void hiddenLabelDrawsWhenFirstSeen_data();
    void hiddenLabelDrawsWhenFirstSeen();
    void newButtonIsGrayAndCheckable();
    void colorPropertyType();
    void numberPointSize_data();
    void numberPointSize();
    void setNumberAnnouncesTextThenNumber();
    void unchangedNumberDoesNothing();
    void emptyTextTakesTheTextPath();
    void unchangedValuesDoNotRedraw();
    void deactivateUnlitLabelEmitsNothing();
    void labelLitInItsColor_data();
    void labelLitInItsColor();
    void buttonGrayUncheckedColouredChecked_data();
    void buttonGrayUncheckedColouredChecked();
    void buttonIconOutlivesTheButton();
    void checkedStatesToBitsOfRanges_data();
    void checkedStatesToBitsOfRanges();
    void checkedStatesToBitsSkipsDeletedButtons();
    void picture();
};

void TestLedWidgets::pictures()
{
    const LEDIconManager manager;
    QVector<QImage> seen;
    for (LEDIconManager::LedColor color : kColors) {
        const QPixmap picture = manager.pixmap(color);
        QVERIFY2(!picture.isNull(), colorName(color));
        QCOMPARE(picture.size(), QSize(32, 32));
        // Buttons and labels take their size from it before any picture is decoded.
        QCOMPARE(LEDIconManager::pictureSize(), picture.size());
        // Round: the corners are transparent, the centre is not.
        QCOMPARE(qAlpha(pixels(picture).pixel(0, 0)), 0);
        QCOMPARE(qAlpha(pixels(picture).pixel(16, 16)), 255);
        QVERIFY2(!seen.contains(pixels(picture)), colorName(color));
        seen.append(pixels(picture));
    }
    QVERIFY(manager.pixmap(static_cast<LEDIconManager::LedColor>(42)).isNull());
    QVERIFY(manager.pixmap(static_cast<LEDIconManager::LedColor>(-1), "7", 12, Qt::black).isNull());
}

void TestLedWidgets::textOnPicture()
{
    const LEDIconManager manager;
    const QImage plain = pixels(manager.pixmap(LEDIconManager::Red));
    const QImage seven = pixels(manager.pixmap(LEDIconManager::Red, "7", 12, Qt::black));
    QVERIFY(seven != plain);
    QCOMPARE(seven.size(), plain.size());
    // A copy is painted: the stored picture stays as it was.
    QCOMPARE(pixels(manager.pixmap(LEDIconManager::Red)), plain);
    QCOMPARE(pixels(manager.pixmap(LEDIconManager::Red, QString(), 12, Qt::black)), plain);
    QVERIFY(pixels(manager.pixmap(LEDIconManager::Red, "7", 12, Qt::white)) != seven);
}

void TestLedWidgets::newLabelDrawsNothing()
{
    LEDLabelWidget label;
    QCOMPARE(label.size(), QSize(32, 32));
    QCOMPARE(label.minimumSize(), QSize(32, 32));
    QCOMPARE(label.maximumSize(), QSize(32, 32));
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label.color(), LEDIconManager::Gray);
    QCOMPARE(label.numberColor(), QColor(Qt::black));
    QCOMPARE(label.number(), 0);
    QVERIFY(!label.numberVisible());
    QVERIFY(!label.activated());
    QVERIFY(label.text().isEmpty());
    label.show();
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
}

void TestLedWidgets::hiddenLabelDrawsWhenFirstSeen_data()
{
    QTest::addColumn<QString>("seen");

    QTest::newRow("shown") << QStringLiteral("show");
    QTest::newRow("shown with its panel") << QStringLiteral("panel");
    // A picture of a panel never shown paints the LED all the same.
    QTest::newRow("painted into a picture") << QStringLiteral("grab");
}

// Panels set their LEDs up long before the user sees them, the log player's error LED hidden.
void TestLedWidgets::hiddenLabelDrawsWhenFirstSeen()
{
    QFETCH(QString, seen);

    const auto light = [](LEDLabelWidget& label) {
        label.setColor(LEDIconManager::Green);
        label.setNumberVisible(true);
        label.setNumber(4);
        label.activate();
    };
    LEDLabelWidget seenFirst;
    seenFirst.show();
    light(seenFirst);

    QWidget panel;
    std::unique_ptr<LEDLabelWidget> alone;
    LEDLabelWidget* label = nullptr;
    if (seen == QLatin1String("show")) {
        alone = std::make_unique<LEDLabelWidget>();
        label = alone.get();
    } else {
        label = new LEDLabelWidget(&panel);
    }
    light(*label);
    // Nothing is read while nobody can see it: the first picture read is costly.
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    if (seen == QLatin1String("show")) {
        label->show();
    } else if (seen == QLatin1String("panel")) {
        panel.show();
    }
    const QImage painted = pixels(label->grab());

    QVERIFY(!seenFirst.pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(pixels(label->pixmap(Qt::ReturnByValue)), pixels(seenFirst.pixmap(Qt::ReturnByValue)));
    QCOMPARE(painted, pixels(seenFirst.grab()));
    // Later changes are drawn too.
    label->setColor(LEDIconManager::Blue);
    seenFirst.setColor(LEDIconManager::Blue);
    QCOMPARE(pixels(label->grab()), pixels(seenFirst.grab()));
}

void TestLedWidgets::newButtonIsGrayAndCheckable()
{
    LEDButtonWidget button;
    const LEDIconManager manager;
    QVERIFY(button.isCheckable());
    QVERIFY(!button.isChecked());
    QCOMPARE(button.color(), LEDIconManager::Red);
    QCOMPARE(button.iconSize(), QSize(32, 32));
    QCOMPARE(iconState(button, QIcon::Off), pixels(manager.pixmap(LEDIconManager::Gray)));
    QCOMPARE(iconState(button, QIcon::On), pixels(manager.pixmap(LEDIconManager::Red)));
    QVERIFY(button.text().isEmpty());
}

void TestLedWidgets::colorPropertyType()
{
    for (const QMetaObject* meta :
         {&LEDLabelWidget::staticMetaObject, &LEDButtonWidget::staticMetaObject}) {
        const QMetaProperty color = meta->property(meta->indexOfProperty("color"));
        QCOMPARE(color.typeName(), "LEDIconManager::LedColor");
        QVERIFY(color.isEnumType());
        QCOMPARE(color.notifySignal().name(), QByteArray("colorChanged"));
    }
    LEDLabelWidget label;
    QSignalSpy changed(&label, &LEDLabelWidget::colorChanged);
    QVERIFY(label.setProperty("color", LEDIconManager::Blue));
    QCOMPARE(label.color(), LEDIconManager::Blue);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<LEDIconManager::LedColor>(), LEDIconManager::Blue);
}

void TestLedWidgets::numberPointSize_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("otherPointSize");

    QTest::newRow("one digit") << 7 << "7" << 12 << 9;
    QTest::newRow("two digits") << 12 << "12" << 9 << 12;
    QTest::newRow("negative") << -1 << "-1" << 9 << 12;
}

void TestLedWidgets::numberPointSize()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(int, otherPointSize);

    const LEDIconManager manager;
    LEDLabelWidget label;
    label.setColor(LEDIconManager::Yellow);
    label.setNumberVisible(true);
    label.activate();
    label.setNumber(number);
    QCOMPARE(label.ledText(), text);
    QCOMPARE(shown(label),
             pixels(manager.pixmap(LEDIconManager::Yellow, text, pointSize, Qt::black)));
    QVERIFY(shown(label) !=
            pixels(manager.pixmap(LEDIconManager::Yellow, text, otherPointSize, Qt::black)));

    LEDButtonWidget button;
    button.setColor(LEDIconManager::Orange);
    button.setNumberVisible(true);
    button.setNumber(number);
    QCOMPARE(iconState(button, QIcon::On),
             pixels(manager.pixmap(LEDIconManager::Orange, text, pointSize, Qt::black)));
}

void TestLedWidgets::setNumberAnnouncesTextThenNumber()
{
    LEDLabelWidget label;
    QStringList log;
    recordChanges(label, &log);
    label.setNumber(5);
    QCOMPARE(log, QStringList({"text 5", "number 5"}));
    QCOMPARE(label.number(), 5);
    // The QLabel's own text stays empty: the number is drawn into the picture.
    QVERIFY(label.text().isEmpty());
}

void TestLedWidgets::unchangedNumberDoesNothing()
{
    LEDLabelWidget label;
    label.setNumberVisible(true);
    label.setNumber(3);
    label.setText("A");
    const QImage before = shown(label);
    QStringList log;
    recordChanges(label, &log);
    label.setNumber(3);
    QVERIFY(log.isEmpty());
    QCOMPARE(label.ledText(), QStringLiteral("A"));
    QCOMPARE(shown(label), before);

    LEDButtonWidget button;
    button.setNumber(3);
    button.setText("A");
    QSignalSpy numberChanged(&button, &LEDButtonWidget::numberChanged);
    QSignalSpy textChanged(&button, &LEDButtonWidget::textChanged);
    button.setNumber(3);
    QCOMPARE(numberChanged.count(), 0);
    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(button.ledText(), QStringLiteral("A"));
}

void TestLedWidgets::emptyTextTakesTheTextPath()
{
    const LEDIconManager manager;
    LEDLabelWidget label;
    QSignalSpy visible(&label, &LEDLabelWidget::numberVisibleChanged);
    label.setNumberVisible(true);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(shown(label), pixels(manager.pixmap(LEDIconManager::Gray)));
}

void TestLedWidgets::unchangedValuesDoNotRedraw()
{
    LEDLabelWidget label;
    label.setColor(LEDIconManager::Blue);
    label.setNumberVisible(true);
    label.setNumber(4);
    label.setNumberColor(Qt::white);
    label.activate();
    label.show();
    const qint64 drawn = label.pixmap(Qt::ReturnByValue).cacheKey();

    QSignalSpy color(&label, &LEDLabelWidget::colorChanged);
    QSignalSpy number(&label, &LEDLabelWidget::numberChanged);
    QSignalSpy text(&label, &LEDLabelWidget::textChanged);
    QSignalSpy visible(&label, &LEDLabelWidget::numberVisibleChanged);
    QSignalSpy numberColor(&label, &LEDLabelWidget::numberColorChanged);
    QSignalSpy activated(&label, &LEDLabelWidget::activatedChanged);
    // What a panel does on every scan.
    label.setColor(LEDIconManager::Blue);
    label.setNumber(4);
    label.setText("4");
    label.setNumberVisible(true);
    label.setNumberColor(Qt::white);
    label.setActivated(true);
    label.activate();
    QCOMPARE(label.pixmap(Qt::ReturnByValue).cacheKey(), drawn);
    for (const QSignalSpy* spy : {&color, &number, &text, &visible, &numberColor, &activated}) {
        QCOMPARE(spy->count(), 0);
    }

    label.setNumberColor(Qt::black);
    QCOMPARE(numberColor.count(), 1);
    QCOMPARE(numberColor.at(0).at(0).value<QColor>(), QColor(Qt::black));
    QVERIFY(label.pixmap(Qt::ReturnByValue).cacheKey() != drawn);
}

void TestLedWidgets::deactivateUnlitLabelEmitsNothing()
{
    LEDLabelWidget label;
    QSignalSpy activated(&label, &LEDLabelWidget::activatedChanged);
    label.deactivate();
    QCOMPARE(activated.count(), 0);
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());

    label.activate();
    label.deactivate();
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(0).at(0).toBool(), true);
    QCOMPARE(activated.at(1).at(0).toBool(), false);
}

void TestLedWidgets::labelLitInItsColor_data()
{
    QTest::addColumn<LEDIconManager::LedColor>("color");
    for (LEDIconManager::LedColor color : kColors) {
        QTest::newRow(colorName(color)) << color;
    }
}

void TestLedWidgets::labelLitInItsColor()
{
    QFETCH(LEDIconManager::LedColor, color);

    const LEDIconManager manager;
    LEDLabelWidget label;
    label.setColor(color == LEDIconManager::Gray ? LEDIconManager::Red : color);
    label.setColor(color);
    label.activate();
    QCOMPARE(shown(label), pixels(manager.pixmap(color)));
    label.deactivate();
    QCOMPARE(shown(label), pixels(manager.pixmap(LEDIconManager::Gray)));
}

void TestLedWidgets::buttonGrayUncheckedColouredChecked_data()
{
    labelLitInItsColor_data();
}

void TestLedWidgets::buttonGrayUncheckedColouredChecked()
{
    QFETCH(LEDIconManager::LedColor, color);

    const LEDIconManager manager;
    LEDButtonWidget button;
    button.setColor(color);
    button.setNumberVisible(true);
    button.setNumber(3);
    const QImage off = pixels(manager.pixmap(LEDIconManager::Gray, "3", 12, Qt::black));
    const QImage on = pixels(manager.pixmap(color, "3", 12, Qt::black));
    QCOMPARE(iconState(button, QIcon::Off), off);
    QCOMPARE(iconState(button, QIcon::On), on);
    QVERIFY(button.text().isEmpty());

    // What the button paints follows its check state.
    button.setChecked(true);
    QCOMPARE(pixels(button.icon().pixmap(button.iconSize(), QIcon::Normal,
                                         button.isChecked() ? QIcon::On : QIcon::Off)),
             on);
}

// The pictures are painted when the icon is first drawn: a copy drawn after its button and the
// button's pictures went must show them all the same.
void TestLedWidgets::buttonIconOutlivesTheButton()
{
    QIcon icon;
    {
        LEDButtonWidget button;
        button.setColor(LEDIconManager::Green);
        button.setNumberVisible(true);
        button.setNumber(7);
        icon = button.icon();
    }
    const LEDIconManager manager;
    QVERIFY(!icon.isNull());
    QCOMPARE(pixels(icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off)),
             pixels(manager.pixmap(LEDIconManager::Gray, "7", 12, Qt::black)));
    QCOMPARE(pixels(icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::On)),
             pixels(manager.pixmap(LEDIconManager::Green, "7", 12, Qt::black)));
}

void TestLedWidgets::checkedStatesToBitsOfRanges_data()
{
    QTest::addColumn<QVector<bool>>("states");
    QTest::addColumn<QByteArray>("bits");

    QTest::newRow("no buttons") << QVector<bool>() << QByteArray();
    QTest::newRow("one unchecked") << QVector<bool>{false} << QByteArray("0");
    QTest::newRow("one checked") << QVector<bool>{true} << QByteArray("1");
    QTest::newRow("three, first checked") << QVector<bool>{true, false, false} << QByteArray("100");
    QTest::newRow("three, last two checked")
        << QVector<bool>{false, true, true} << QByteArray("011");
}

void TestLedWidgets::checkedStatesToBitsOfRanges()
{
    QFETCH(QVector<bool>, states);
    QFETCH(QByteArray, bits);

    QWidget row;
    QVector<LEDButtonWidget*> buttons;
    for (bool state : states) {
        buttons.append(new LEDButtonWidget(&row));
        buttons.last()->setChecked(state);
    }
    QCOMPARE(checkedStatesToBits(buttons), bits);
    QCOMPARE(checkedStatesToBits(buttons.cbegin(), buttons.cend()), bits);
    if (!buttons.isEmpty()) {
        QCOMPARE(checkedStatesToBits(buttons.cbegin() + 1, buttons.cend()), bits.mid(1));
    }
}

void TestLedWidgets::checkedStatesToBitsSkipsDeletedButtons()
{
    QVector<QPointer<LEDButtonWidget>> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.append(new LEDButtonWidget);
        buttons.last()->setChecked(true);
    }
    delete buttons.at(1).data();
    QCOMPARE(checkedStatesToBits(buttons), QByteArray("101"));
    qDeleteAll(buttons);
}

void TestLedWidgets::picture()
{
    QWidget sheet;
    sheet.setWindowTitle("LED widgets");
    auto* grid = new QGridLayout(&sheet);
    const QStringList headings = {"Label lit", "Label unlit", "Label 1",   "Label 12",
                                  "Label -1",  "Button off",  "Button on", "Button disabled"};
    for (int column = 0; column < headings.size(); ++column) {
        grid->addWidget(new QLabel(headings.at(column)), 0, column + 1, Qt::AlignCenter);
    }
    const QMetaEnum names = QMetaEnum::fromType<LEDIconManager::LedColor>();
    for (int row = 0; row < kColors.size(); ++row) {
        const LEDIconManager::LedColor color = kColors.at(row);
        grid->addWidget(new QLabel(names.valueToKey(color)), row + 1, 0);
        int column = 1;
        for (bool lit : {true, false}) {
            auto* label = new LEDLabelWidget;
            label->setColor(color);
            label->setActivated(lit);
            label->updatePixmap();
            grid->addWidget(label, row + 1, column++, Qt::AlignCenter);
        }
        for (int number : {1, 12, -1}) {
            auto* label = new LEDLabelWidget;
            label->setColor(color);
            label->activate();
            label->setNumberVisible(true);
            label->setNumber(number);
            grid->addWidget(label, row + 1, column++, Qt::AlignCenter);
        }
        for (int state = 0; state < 3; ++state) {
            auto* button = new LEDButtonWidget;
            button->setColor(color);
            button->setNumberVisible(true);
            button->setNumber(row + 1);
            button->setAutoRaise(true);
            button->setFixedSize(38, 38);
            button->setChecked(state != 0);
            button->setEnabled(state != 2);
            grid->addWidget(button, row + 1, column++, Qt::AlignCenter);
        }
    }
    sheet.resize(sheet.sizeHint());
    QVERIFY(!saveScreenshots(&sheet, "ledwidgets").contains(QString()));
}

QTEST_MAIN(TestLedWidgets)
#include "tst_ledwidgets.moc"
