#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSequentialAnimationGroup>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include "framework/checkboxmanager.h"
#include "framework/elidedlabel.h"
#include "framework/settingfield.h"
#include "framework/widgetmanager.h"

namespace {

QJsonObject block(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QToolButton* button(SettingField& field, const char* name)
{
    return field.findChild<QToolButton*>(QLatin1String(name));
}

const QByteArray kSpinBox = R"({"title":{"en":"Speed","ja":"速度"},"widget_type":"spinbox",
                                "default_value":5,"values":{"min":0,"max":10}})";

// Where the line edit draws its cursor, as it tells an input method.
QRect cursorRect(const QLineEdit& editor)
{
    return editor.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// Restores the default locale that a test changes.
class LocaleGuard
{
public:
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

}  // namespace

class TestSettingField : public QObject
{
    Q_OBJECT

private slots:
    void widgetTypes_data();
    void widgetTypes();
    void defaultValues_data();
    void defaultValues();
    void unconfiguredField();
    void configurationForms_data();
    void configurationForms();
    void modifiedStateColoursAndButtons();
    void editorsKeepTheirOwnColours();
    void dirtyColourShowsAtOnce();
    void titleAndExplanationLanguages_data();
    void titleAndExplanationLanguages();
    void languageChangeEvent_data();
    void languageChangeEvent();
    void visibility_data();
    void visibility();
    void highlightEndsOnTheOriginalColour();
    void wheelNeverChangesAValue_data();
    void wheelNeverChangesAValue();
    void shortcutKeysNeverChangeAValue_data();
    void shortcutKeysNeverChangeAValue();
    void checkBoxClickTurnsTheRowDirty();
    void focusOutIsPassedOn();
    void unchangedValueIsNotReported_data();
    void unchangedValueIsNotReported();
    void valueBeyondTheEditorIsKept_data();
    void valueBeyondTheEditorIsKept();
    void longTitleGivesWayToTheButtons();
    void shortTextShowsWholeBesideItsTitle_data();
    void shortTextShowsWholeBesideItsTitle();
};

void TestSettingField::widgetTypes_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("valid");

    for (const char* type : {"combobox", "spinbox", "slider", "checkbox", "minmaxspinbox",
                             "ipaddress", "slavesetting", "switchbutton", "textbox"}) {
        QTest::newRow(type) << QByteArray(type) << true;
    }
    QTest::newRow("any case") << QByteArray("CheckBox") << true;
    QTest::newRow("leading blank") << QByteArray(" checkbox") << false;
    QTest::newRow("unknown") << QByteArray("dial") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestSettingField::widgetTypes()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, valid);

    QWidget page;
    SettingField field(
        &page,
        block(R"({"title":"T","explanation":"E","values":{},"widget_type":")" + type + "\"}"),
        nullptr);
    QCOMPARE(field.isValid(), valid);
    QCOMPARE(field.title(), QStringLiteral("T"));
    QCOMPARE(field.findChild<QLabel*>(QStringLiteral("explanation_label")) != nullptr, valid);
    if (!valid) {
        QVERIFY(!field.localValue().isValid());
        QVERIFY(!field.isModified());
        QCOMPARE(field.localText(), QString());
        // Only the title is laid out: no editor, no explanation, no buttons.
        QCOMPARE(field.layout()->count(), 1);
        return;
    }
    QVERIFY(field.manager()->widget());
    QCOMPARE(field.findChild<QLabel*>(QStringLiteral("title_label"))->buddy(),
             field.manager()->widget());
}

void TestSettingField::defaultValues_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("defaultJson");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("hexadecimal text")
        << QByteArray("combobox") << QByteArray(R"("0x1F")") << QVariant(31);
    QTest::newRow("leading zero is octal")
        << QByteArray("combobox") << QByteArray(R"("010")") << QVariant(8);
    QTest::newRow("decimal point stays text")
        << QByteArray("combobox") << QByteArray(R"("1.5")") << QVariant(QStringLiteral("1.5"));
    QTest::newRow("number one and a half")
        << QByteArray("combobox") << QByteArray("1.5") << QVariant(1.5);
    QTest::newRow("true") << QByteArray("combobox") << QByteArray("true") << QVariant(true);
    QTest::newRow("null") << QByteArray("combobox") << QByteArray("null") << QVariant();
    QTest::newRow("array") << QByteArray("minmaxspinbox") << QByteArray("[1, 2]")
                           << QVariant(QVariantList{1.0, 2.0});
    QTest::newRow("absent") << QByteArray("combobox") << QByteArray() << QVariant(0);
    // Digit texts of these editors were read as C integers: 36 zeros became 0 and an address
    // with a leading zero became an octal number.
    const QString zeros(36, QLatin1Char('0'));
    QTest::newRow("ipaddress keeps digits as text")
        << QByteArray("ipaddress") << QByteArray("\"" + zeros.toLatin1() + "\"") << QVariant(zeros);
    QTest::newRow("slavesetting keeps digits as text")
        << QByteArray("slavesetting") << QByteArray(R"("010000000001")")
        << QVariant(QStringLiteral("010000000001"));
    QTest::newRow("textbox keeps digits as text")
        << QByteArray("textbox") << QByteArray(R"("0123")") << QVariant(QStringLiteral("0123"));
}

void TestSettingField::defaultValues()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, defaultJson);
    QFETCH(QVariant, expected);

    QByteArray text = R"({"widget_type":")" + type + R"(","values":[])";
    if (!defaultJson.isEmpty()) {
        text += R"(,"default_value":)" + defaultJson;
    }
    text += "}";
    QWidget page;
    SettingField field(&page, block(text), nullptr);
    const QVariant actual = field.manager()->defaultValue();
    QCOMPARE(actual, expected);
    QCOMPARE(actual.type(), expected.type());
}

void TestSettingField::unconfiguredField()
{
    QWidget page;
    SettingField field(&page, block(R"({"widget_type":"spinbox","default_value":3})"), nullptr);
    QVERIFY(!field.remoteValue().isValid());
    QVERIFY(!field.manager()->defaultValue().isValid());
    QVERIFY(button(field, "reset_button")->isEnabled());
    QVERIFY(button(field, "default_button")->isEnabled());
    QVERIFY(!field.autoFillBackground());
}

void TestSettingField::configurationForms_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QByteArray>("defaultJson");
    QTest::addColumn<QVariant>("local");

    const QString host = QStringLiteral("000000000001");
    const QString set = QStringLiteral("192168000010255255255000192168000001");
    const QString slaves = QStringLiteral("192168000010;192168000011");
    QTest::newRow("checkbox object")
        << QByteArray("checkbox") << QByteArray("{}") << QByteArray("1") << QVariant(1);
    QTest::newRow("checkbox array")
        << QByteArray("checkbox") << QByteArray("[]") << QByteArray("1") << QVariant(1);
    QTest::newRow("spinbox object")
        << QByteArray("spinbox") << QByteArray(R"({"max":10})") << QByteArray("3") << QVariant(3);
    QTest::newRow("spinbox array")
        << QByteArray("spinbox") << QByteArray(R"([{"max":10}])") << QByteArray("3") << QVariant(3);
    QTest::newRow("slider object")
        << QByteArray("slider") << QByteArray(R"({"max":10})") << QByteArray("3") << QVariant(3);
    QTest::newRow("slider array") << QByteArray("slider") << QByteArray(R"([{"max":10}])")
                                  << QByteArray("3") << QVariant(3);
    QTest::newRow("combobox object")
        << QByteArray("combobox") << QByteArray(R"({"value":4,"title":"x"})") << QByteArray("4")
        << QVariant(4.0);
    QTest::newRow("combobox array")
        << QByteArray("combobox") << QByteArray(R"([{"value":4,"title":"x"}])") << QByteArray("4")
        << QVariant(4.0);
    QTest::newRow("minmaxspinbox object leaves the boxes")
        << QByteArray("minmaxspinbox") << QByteArray("{}") << QByteArray("[1,2]")
        << QVariant(QVariantList{0, 0});
    QTest::newRow("minmaxspinbox array")
        << QByteArray("minmaxspinbox") << QByteArray(R"([{"max":9},{"max":9}])")
        << QByteArray("[1,2]") << QVariant(QVariantList{1, 2});
    QTest::newRow("ipaddress object leaves the editors")
        << QByteArray("ipaddress") << QByteArray("{}") << ("\"" + set.toLatin1() + "\"")
        << QVariant(host + host + host);
    QTest::newRow("ipaddress array") << QByteArray("ipaddress") << QByteArray("[]")
                                     << ("\"" + set.toLatin1() + "\"") << QVariant(set);
    QTest::newRow("slavesetting object")
        << QByteArray("slavesetting") << QByteArray(R"({"maxCount":3})")
        << ("\"" + slaves.toLatin1() + "\"") << QVariant(slaves);
    QTest::newRow("slavesetting array") << QByteArray("slavesetting") << QByteArray("[]")
                                        << ("\"" + slaves.toLatin1() + "\"") << QVariant(slaves);
    QTest::newRow("switchbutton object leaves the buttons")
        << QByteArray("switchbutton") << QByteArray("{}") << QByteArray("0") << QVariant(-1);
    QTest::newRow("switchbutton array")
        << QByteArray("switchbutton") << QByteArray(R"([{"value":0},{"value":1}])")
        << QByteArray("0") << QVariant(0);
    QTest::newRow("textbox object") << QByteArray("textbox") << QByteArray(R"({"max_length":8})")
                                    << QByteArray(R"("abc")") << QVariant(QStringLiteral("abc"));
    QTest::newRow("textbox array leaves the text") << QByteArray("textbox") << QByteArray("[]")
                                                   << QByteArray(R"("abc")") << QVariant(QString());
}

void TestSettingField::configurationForms()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, values);
    QFETCH(QByteArray, defaultJson);
    QFETCH(QVariant, local);

    const QJsonObject description = block(R"({"widget_type":")" + type + R"(","values":)" + values +
                                          R"(,"default_value":)" + defaultJson + "}");
    QVERIFY(!description.isEmpty());
    QWidget page;
    SettingField configured(&page, description, nullptr);
    WidgetManager* manager = configured.manager();
    QCOMPARE(manager->localValue(), local);
    QCOMPARE(manager->remoteValue(), manager->defaultValue());
    QVERIFY(manager->defaultValue().isValid());
    QCOMPARE(configured.isModified(), local != manager->defaultValue());

    // Configuring again reports what the editor shows, even when nothing changed.
    QSignalSpy reports(manager, &WidgetManager::localValueChanged);
    const QJsonValue again = description.value(QStringLiteral("values"));
    if (again.isArray()) {
        manager->configure(again.toArray(), manager->defaultValue());
    } else {
        manager->configure(again.toObject(), manager->defaultValue());
    }
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().first(), manager->localValue());
    QCOMPARE(manager->localValue(), local);
}

void TestSettingField::modifiedStateColoursAndButtons()
{
    QWidget page;
    SettingField field(&page, block(kSpinBox), nullptr);
    QToolButton* reset = button(field, "reset_button");
    QToolButton* defaults = button(field, "default_button");
    QCOMPARE(field.backgroundColor(), QColor(Qt::transparent));
    QVERIFY(!reset->isEnabled());
    QVERIFY(!defaults->isEnabled());

    QSignalSpy local(&field, &SettingField::localValueChanged);
    field.setRemoteValue(7);
    QVERIFY(field.isModified());
    QCOMPARE(field.backgroundColor(), QColor(Qt::yellow));
    QVERIFY(field.autoFillBackground());
    QVERIFY(reset->isEnabled());

    reset->click();
    QCOMPARE(field.localValue(), QVariant(7));
    QCOMPARE(local.size(), 1);
    QCOMPARE(field.backgroundColor(), QColor(Qt::transparent));
    QVERIFY(!reset->isEnabled());
    QVERIFY(defaults->isEnabled());

    defaults->click();
    QCOMPARE(field.localValue(), QVariant(5));
    QVERIFY(!defaults->isEnabled());
    QVERIFY(field.isModified());

    field.clean();
    QVERIFY(!field.isModified());
    QCOMPARE(field.remoteText(), QStringLiteral("5"));
}

// The row's colour reached its editors through the palette, and the style draws their frames and
// check boxes from it: a row showing no change drew them without any.
void TestSettingField::editorsKeepTheirOwnColours()
{
    QWidget page;
    const QColor window = page.palette().color(QPalette::Window);
    SettingField field(&page, block(kSpinBox), nullptr);
    QWidget* editor = field.manager()->widget();
    QCOMPARE(field.backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(editor->palette().color(QPalette::Window), window);

    field.setRemoteValue(7);
    QCOMPARE(field.backgroundColor(), QColor(Qt::yellow));
    QCOMPARE(editor->palette().color(QPalette::Window), window);
    // The row itself still shows the change around its editor.
    field.resize(300, 60);
    const QImage image = field.grab().toImage();
    QPoint bare(-1, -1);
    for (int y = 0; y < field.height() && bare.x() < 0; ++y) {
        for (int x = 0; x < field.width() && bare.x() < 0; ++x) {
            if (!field.childAt(x, y)) {
                bare = QPoint(x, y);
            }
        }
    }
    QVERIFY(bare.x() >= 0);
    QCOMPARE(image.pixelColor(bare * image.devicePixelRatio()), QColor(Qt::yellow));
}

// A field built modified and then set to show no marks (an area's parameters) kept the yellow of
// a change nobody had made until its value next changed.
void TestSettingField::dirtyColourShowsAtOnce()
{
    QWidget page;
    SettingField field(&page, block(kSpinBox), nullptr);
    field.setRemoteValue(7);
    QWidget* editor = field.manager()->widget();
    QCOMPARE(editor->toolTip(), QStringLiteral("The sensor holds 7."));
    QSignalSpy dirty(&field, &SettingField::dirtyColorChanged);
    field.setDirtyColor(Qt::red);
    field.setDirtyColor(Qt::red);
    QCOMPARE(dirty.size(), 1);
    QCOMPARE(field.backgroundColor(), QColor(Qt::red));
    field.setDirtyColor(Qt::transparent);
    QCOMPARE(field.backgroundColor(), QColor(Qt::transparent));
    QVERIFY(editor->toolTip().isEmpty());
    field.setDirtyColor(Qt::yellow);
    field.setLocalValue(7);
    QCOMPARE(field.backgroundColor(), QColor(Qt::transparent));
    QVERIFY(editor->toolTip().isEmpty());
}

void TestSettingField::titleAndExplanationLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("explanation");

    QTest::newRow("english") << "en"
                             << "Speed"
                             << "fast";
    QTest::newRow("japanese") << "ja"
                              << "速度"
                              << "fast";
    QTest::newRow("missing language") << "de"
                                      << ""
                                      << "fast";
}

void TestSettingField::titleAndExplanationLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, explanation);

    QWidget page;
    SettingField field(&page, block(R"({"title":{"en":"Speed","ja":"速度"},"explanation":"fast",
                                 "widget_type":"checkbox"})"),
                       nullptr);
    QCOMPARE(field.title(), QStringLiteral("Speed"));
    QSignalSpy languages(&field, &SettingField::languageChanged);
    QSignalSpy adapterLanguages(field.manager(), &WidgetManager::languageChanged);
    field.setLanguage(language);
    QCOMPARE(field.title(), title);
    QCOMPARE(field.findChild<QLabel*>(QStringLiteral("explanation_label"))->text(), explanation);
    QCOMPARE(languages.size(), 1);
    QCOMPARE(adapterLanguages.size(), 1);
    QCOMPARE(adapterLanguages.first().first().toString(), language);
}

void TestSettingField::languageChangeEvent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");

    QTest::newRow("japanese locale") << "ja_JP"
                                     << "ja"
                                     << "速度";
    QTest::newRow("name without underscore") << "C"
                                             << ""
                                             << "";
}

void TestSettingField::languageChangeEvent()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QFETCH(QString, title);

    LocaleGuard guard;
    QWidget page;
    SettingField field(&page, block(kSpinBox), nullptr);
    QSignalSpy languages(&field, &SettingField::languageChanged);
    QLocale::setDefault(QLocale(locale));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&field, &change);
    QCOMPARE(languages.size(), 1);
    QCOMPARE(languages.first().first().toString(), code);
    QCOMPARE(field.title(), title);
}

void TestSettingField::visibility_data()
{
    QTest::addColumn<QByteArray>("visible");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("false") << QByteArray("false") << true;
    QTest::newRow("string") << QByteArray(R"("yes")") << true;
}

void TestSettingField::visibility()
{
    QFETCH(QByteArray, visible);
    QFETCH(bool, hidden);

    QByteArray text = R"({"widget_type":"checkbox")";
    if (!visible.isEmpty()) {
        text += R"(,"visible":)" + visible;
    }
    text += "}";
    QWidget page;
    SettingField field(&page, block(text), nullptr);
    QCOMPARE(field.isHidden(), hidden);
}

void TestSettingField::highlightEndsOnTheOriginalColour()
{
    QWidget page;
    SettingField field(&page, block(kSpinBox), nullptr);
    field.setRemoteValue(7);
    const QColor original = field.backgroundColor();

    QSignalSpy colours(&field, &SettingField::backgroundColorChanged);
    field.highlight(Qt::red, 20);
    field.highlight(Qt::blue, 20);
    const auto groups = field.findChildren<QSequentialAnimationGroup*>();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.first()->totalDuration(), 40);
    QCOMPARE(groups.first()->loopCount(), 1);

    QTRY_VERIFY(field.findChildren<QSequentialAnimationGroup*>().isEmpty());
    QVERIFY(!colours.isEmpty());
    QCOMPARE(field.backgroundColor(), original);
}

void TestSettingField::wheelNeverChangesAValue_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("editorClass");

    QTest::newRow("spin box") << kSpinBox << QByteArray("QSpinBox");
    QTest::newRow("combo box") << QByteArray(R"({"widget_type":"combobox","default_value":1,
                                    "values":[{"value":1,"title":"a"},{"value":2,"title":"b"}]})")
                               << QByteArray("QComboBox");
    QTest::newRow("spin box inside a composite editor")
        << QByteArray(R"({"widget_type":"minmaxspinbox","default_value":[1,2],
                          "values":[{"max":10},{"max":10}]})")
        << QByteArray("QSpinBox");
}

void TestSettingField::wheelNeverChangesAValue()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, editorClass);

    QWidget page;
    SettingField field(&page, ::block(block), nullptr);
    QWidget* target = nullptr;
    for (QWidget* child : field.findChildren<QWidget*>()) {
        if (child->inherits(editorClass.constData())) {
            target = child;
            break;
        }
    }
    QVERIFY(target);
    const QVariant before = field.localValue();
    QSignalSpy local(&field, &SettingField::localValueChanged);
    // Downwards only: every editor here can step down from its value.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
    QCOMPARE(field.localValue(), before);
    QVERIFY(local.isEmpty());
}

void TestSettingField::shortcutKeysNeverChangeAValue_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("editorClass");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    const QByteArray responseTimes = R"({"widget_type":"combobox","default_value":60,
        "values":[{"value":60,"title":"60 ms"},{"value":120,"title":"120 ms"}]})";
    // Ctrl+1 of a disabled action reached the focused box, whose keyboard search took "1" and
    // turned 60 ms into 120 ms.
    QTest::newRow("combo box, Ctrl+1")
        << responseTimes << QByteArray("QComboBox") << int(Qt::Key_1) << int(Qt::ControlModifier);
    QTest::newRow("combo box, Alt+1")
        << responseTimes << QByteArray("QComboBox") << int(Qt::Key_1) << int(Qt::AltModifier);
    QTest::newRow("combo box, Ctrl+Down") << responseTimes << QByteArray("QComboBox")
                                          << int(Qt::Key_Down) << int(Qt::ControlModifier);
    QTest::newRow("spin box, Ctrl+Up")
        << kSpinBox << QByteArray("QSpinBox") << int(Qt::Key_Up) << int(Qt::ControlModifier);
    QTest::newRow("spin box inside a composite editor, Ctrl+Up")
        << QByteArray(R"({"widget_type":"minmaxspinbox","default_value":[1,2],
                          "values":[{"max":10},{"max":10}]})")
        << QByteArray("QSpinBox") << int(Qt::Key_Up) << int(Qt::ControlModifier);
}

void TestSettingField::shortcutKeysNeverChangeAValue()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, editorClass);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QWidget page;
    SettingField field(&page, ::block(block), nullptr);
    QWidget* target = nullptr;
    for (QWidget* child : field.findChildren<QWidget*>()) {
        if (child->inherits(editorClass.constData())) {
            target = child;
            break;
        }
    }
    QVERIFY(target);
    const QVariant before = field.localValue();
    QSignalSpy local(&field, &SettingField::localValueChanged);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field.localValue(), before);
    QVERIFY(local.isEmpty());
    // Plain keys still edit.
    QTest::keyClick(target, Qt::Key_Down);
    QVERIFY(field.localValue() != before);
}

void TestSettingField::checkBoxClickTurnsTheRowDirty()
{
    QWidget page;
    SettingField field(&page, block(R"({"widget_type":"checkbox","values":[]})"), nullptr);
    QVERIFY(!field.isModified());
    QSignalSpy local(&field, &SettingField::localValueChanged);
    qobject_cast<QAbstractButton*>(field.manager()->widget())->click();
    QCOMPARE(local.size(), 1);
    QCOMPARE(field.backgroundColor(), QColor(Qt::yellow));
    QVERIFY(button(field, "reset_button")->isEnabled());
}

void TestSettingField::focusOutIsPassedOn()
{
    QWidget page;
    SettingField field(&page, block(R"({"widget_type":"textbox","values":{}})"), nullptr);
    QSignalSpy focus(&field, &SettingField::fieldFocusOut);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(field.manager()->widget(), &out);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(field.localValue(), QVariant(QStringLiteral("0")));
}

void TestSettingField::unchangedValueIsNotReported_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("same");
    QTest::addColumn<QVariant>("other");

    // Each of these used to report a change although the editor showed the value it showed
    // before, and page rules that fed each other then never settled.
    QTest::newRow("spin box given again the value it keeps beyond its maximum")
        << QByteArray(R"({"widget_type":"spinbox","default_value":100,"values":{"max":100}})")
        << QVariant(500) << QVariant(500) << QVariant(50);
    QTest::newRow("slider given again the value it keeps beyond its maximum")
        << QByteArray(R"({"widget_type":"slider","default_value":10,"values":{"max":10}})")
        << QVariant(50) << QVariant(50.0) << QVariant(5);
    QTest::newRow("check box stays checked")
        << QByteArray(R"({"widget_type":"checkbox","default_value":1,"values":{}})") << QVariant()
        << QVariant(5) << QVariant(0);
    QTest::newRow("min-max pair clamped onto itself")
        << QByteArray(R"({"widget_type":"minmaxspinbox","default_value":[0,100],)"
                      R"("values":[{"max":100},{"max":100}]})")
        << QVariant() << QVariant(QVariantList{-5, 500}) << QVariant(QVariantList{10, 20});
    QTest::newRow("empty slave list written differently")
        << QByteArray(
               R"({"widget_type":"slavesetting","default_value":"","values":{"maxCount":3}})")
        << QVariant() << QVariant(QStringLiteral(" ;; ; "))
        << QVariant(QStringLiteral("192168000020"));
    QTest::newRow("switch on its own button")
        << QByteArray(
               R"({"widget_type":"switchbutton","default_value":1,)"
               R"("values":[{"value":0,"title":{"en":"a"}},{"value":1,"title":{"en":"b"}}]})")
        << QVariant() << QVariant(1.5) << QVariant(0);
}

void TestSettingField::unchangedValueIsNotReported()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, first);
    QFETCH(QVariant, same);
    QFETCH(QVariant, other);

    SettingField field(nullptr, block(json), nullptr);
    QVERIFY(field.isValid());
    if (first.isValid()) {
        field.setLocalValue(first);
    }
    const QVariant before = field.localValue();
    QSignalSpy local(&field, &SettingField::localValueChanged);
    field.setLocalValue(same);
    QCOMPARE(field.localValue(), before);
    QCOMPARE(local.size(), 0);
    // A real change is reported (the slave list reports it twice, from its table and itself).
    field.setLocalValue(other);
    QVERIFY(field.localValue() != before);
    QVERIFY(local.size() >= 1);
}

void TestSettingField::valueBeyondTheEditorIsKept_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("edited");

    // Each editor used to clamp the value (or, the combo box, to drop it for the choice shown),
    // and the next write or save sent the clamped value for the user's.
    QTest::newRow("slider beyond its maximum")
        << QByteArray(R"({"widget_type":"slider","default_value":0,)"
                      R"("values":{"min":-100,"max":100,"step":5}})")
        << QVariant(150) << QStringLiteral("150") << QVariant(95);
    QTest::newRow("slider below its minimum")
        << QByteArray(
               R"({"widget_type":"slider","default_value":0,"values":{"min":-100,"max":100}})")
        << QVariant(-250) << QStringLiteral("-250") << QVariant(-99);
    QTest::newRow("spin box beyond its maximum")
        << QByteArray(
               R"({"widget_type":"spinbox","default_value":135,"values":{"min":0,"max":540}})")
        << QVariant(600) << QStringLiteral("600") << QVariant(539);
    QTest::newRow("spin box given a fraction")
        << QByteArray(R"({"widget_type":"spinbox","default_value":5,"values":{"min":0,"max":10}})")
        << QVariant(2.5) << QStringLiteral("2.5") << QVariant(1);
    QTest::newRow("combo box given a value of no row")
        << QByteArray(R"({"widget_type":"combobox","default_value":60,"values":[)"
                      R"({"value":"60","title":"60 ms"},{"value":"120","title":"120 ms"}]})")
        << QVariant(45) << QStringLiteral("45") << QVariant(120);
}

void TestSettingField::valueBeyondTheEditorIsKept()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(QVariant, edited);

    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* field = new SettingField(&page, block(json), nullptr);
    layout->addWidget(field);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget* editor = field->manager()->widget();
    QVERIFY(editor);
    const auto shownText = [field, editor]() -> QString {
        if (auto* spinBox = qobject_cast<QSpinBox*>(editor)) {
            return spinBox->text();
        }
        // A slider and a combo box have no text of their own for the value: it shows beside.
        auto* label = field->findChild<QLabel*>(QStringLiteral("unshown_value_label"));
        if (label && label->isVisible()) {
            return label->text();
        }
        if (auto* comboBox = qobject_cast<QComboBox*>(editor)) {
            return comboBox->currentText();
        }
        return QString::number(qobject_cast<QSlider*>(editor)->value());
    };

    // A project's value: the user's, shown as it is, marked and editable.
    QSignalSpy local(field, &SettingField::localValueChanged);
    field->setLocalValue(value);
    QCOMPARE(field->localValue(), value);
    QCOMPARE(field->localText(), text);
    QCOMPARE(shownText(), text);
    QCOMPARE(local.size(), 1);
    QVERIFY(field->isModified());
    QVERIFY(!field->isHeld());
    QVERIFY(editor->isEnabled());
    QVERIFY(editor->toolTip().contains(text));
    field->setLocalValue(value);
    QCOMPARE(local.size(), 1);

    // The same value read from the sensor: held, shown as read, and still exactly that value.
    field->setRemoteValue(value);
    field->reset();
    QVERIFY(field->isHeld());
    QVERIFY(!field->isModified());
    QCOMPARE(field->localValue(), value);
    QCOMPARE(shownText(), text);
    QVERIFY(!editor->isEnabled());

    // Another value from elsewhere makes it the user's again; an edit in the editor replaces
    // the kept value with the one the editor shows.
    field->setLocalValue(QVariant(edited.toInt() - 1));
    QVERIFY(editor->isEnabled());
    QCOMPARE(field->localValue().toInt(), edited.toInt() - 1);
    field->setLocalValue(value);
    if (auto* spinBox = qobject_cast<QSpinBox*>(editor)) {
        spinBox->setFocus();
        spinBox->selectAll();
        QTest::keyClicks(spinBox, QString::number(edited.toInt()));
        QTest::keyClick(spinBox, Qt::Key_Return);
    } else if (auto* slider = qobject_cast<QSlider*>(editor)) {
        slider->setValue(edited.toInt());
    } else if (auto* comboBox = qobject_cast<QComboBox*>(editor)) {
        comboBox->setCurrentIndex(comboBox->findText(QStringLiteral("%1 ms").arg(edited.toInt())));
    }
    QCOMPARE(field->localValue().toInt(), edited.toInt());
    QCOMPARE(local.last().first().toInt(), edited.toInt());
    QCOMPARE(shownText(),
             QString::number(edited.toInt()) +
                 (qobject_cast<QComboBox*>(editor) ? QStringLiteral(" ms") : QString()));
}

void TestSettingField::longTitleGivesWayToTheButtons()
{
    const QString title = QStringLiteral("A title far too long for a narrow settings panel");
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* field = new SettingField(
        nullptr,
        QJsonObject{{"title", title}, {"widget_type", "spinbox"}, {"values", QJsonObject{}}},
        nullptr);
    layout->addWidget(field);
    host.resize(200, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Both buttons stay inside the row; the title is cut and tells the rest in its tool tip.
    for (const char* name : {"reset_button", "default_button"}) {
        const QRect shown = button(*field, name)->geometry();
        QVERIFY2(field->rect().contains(shown), name);
    }
    auto* label = field->findChild<ElidedLabel*>(QStringLiteral("title_label"));
    QVERIFY(label);
    QCOMPARE(label->text(), title);
    QCOMPARE(field->title(), title);
    QVERIFY(label->shownText() != title);
    QVERIFY(label->shownText().endsWith(QChar(0x2026)));
    label->repaint();
    QCOMPARE(label->toolTip(), title);

    host.resize(800, 60);
    QTRY_COMPARE(label->shownText(), title);
    label->repaint();
    QVERIFY(label->toolTip().isEmpty());
}

void TestSettingField::shortTextShowsWholeBesideItsTitle_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");

    // The settings page's own address field, as its profile describes it.
    const QString address = QStringLiteral("192168000010");
    // A sensor name as long as the page lets it be.
    const QString name = QStringLiteral("ENTRANCEGATEWEST");
    QTest::newRow("address, English") << "en"
                                      << "DejaVu Sans" << address;
    QTest::newRow("address, Japanese") << "ja"
                                       << "Noto Sans CJK JP" << address;
    QTest::newRow("name, English") << "en"
                                   << "DejaVu Sans" << name;
    QTest::newRow("name, Japanese") << "ja"
                                    << "Noto Sans CJK JP" << name;
}

// In Japanese the settings page showed only part of the sensor's address beside its title.
void TestSettingField::shortTextShowsWholeBesideItsTitle()
{
    QFETCH(QString, language);
    QFETCH(QString, family);
    QFETCH(QString, text);

    QWidget host;
    QFont font(family);
    font.setPointSize(10);
    host.setFont(font);
    auto* layout = new QVBoxLayout(&host);
    auto* field = new SettingField(nullptr, block(R"({"title":{"en":"IP address","ja":"IPアドレス"},
                                                      "explanation":{"en":"12 digits","ja":"12桁"},
                                                      "widget_type":"textbox",
                                                      "values":{"max_length":24}})"),
                                   nullptr);
    layout->addWidget(field);
    field->setLanguage(language);
    field->setLocalValue(text);
    auto* editor = qobject_cast<QLineEdit*>(field->manager()->widget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), text);
    auto* title = field->findChild<QLabel*>(QStringLiteral("title_label"));
    QVERIFY(title);
    host.resize(600, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Narrowed step by step, as a user narrows the panel: wherever the title still sits beside
    // the field, the field shows the whole text.
    const int textWidth = editor->fontMetrics().horizontalAdvance(text);
    int besideWidths = 0;
    for (int width = 600; width >= host.minimumWidth(); width -= 4) {
        host.resize(width, host.heightForWidth(width));
        layout->activate();
        if (title->geometry().right() >= editor->geometry().left()) {
            continue;
        }
        ++besideWidths;
        const QString at = QStringLiteral("at a width of %1").arg(width);
        QVERIFY2(editor->width() > textWidth, qPrintable(at));
        // The cursor goes from the first character to the end without the text scrolling (which
        // the editor works out as it paints).
        editor->setCursorPosition(0);
        editor->repaint();
        const QRect first = cursorRect(*editor);
        editor->setCursorPosition(text.size());
        editor->repaint();
        const QRect last = cursorRect(*editor);
        QVERIFY2(last.x() - first.x() >= textWidth - 1, qPrintable(at));
        QVERIFY2(editor->contentsRect().contains(last.center()), qPrintable(at));
    }
    QVERIFY(besideWidths > 0);
}

QTEST_MAIN(TestSettingField)
#include "tst_settingfield.moc"
