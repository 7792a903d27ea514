#include <QFocusEvent>
#include <QJsonDocument>
#include <QtTest>
#include <limits>

#include "framework/lineeditmanager.h"
#include "framework/switchbuttonmanager.h"
#include "framework/textboxmanager.h"

namespace {

QJsonArray array(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

template <typename Manager>
Manager* adapter(QWidget* host)
{
    auto* manager = new Manager(host, nullptr);
    manager->widget()->setParent(host);
    return manager;
}

const char* const kNumbered = R"([
    {"title": {"en": "Off", "ja": "オフ"}, "value": 0},
    {"title": {"en": "On", "ja": "オン"}, "value": 1}])";

class ExposedLineEdit : public LineEditManager
{
public:
    using LineEditManager::focusOutEvent;
};

}  // namespace

class TestSwitchAndTextBox : public QObject
{
    Q_OBJECT

private slots:
    void switchValues_data();
    void switchValues();
    void switchClicksReport();
    void switchTitles_data();
    void switchTitles();
    void textBoxSetLocalValue_data();
    void textBoxSetLocalValue();
    void textBoxTyping();
    void textBoxTypingKeepsTheReadText();
    void textBoxPasting();
    void textBoxFocusOut();
};

void TestSwitchAndTextBox::switchValues_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("set");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("reports");

    QTest::newRow("numbered, set 0")
        << QByteArray(kNumbered) << QVariant(1) << QVariant(0) << QVariant(0) << 1;
    QTest::newRow("numbered, set 5 changes nothing")
        << QByteArray(kNumbered) << QVariant(1) << QVariant(5) << QVariant(1) << 0;
    QTest::newRow("numbered, set the current value")
        << QByteArray(kNumbered) << QVariant(1) << QVariant(1.0) << QVariant(1) << 0;
    QTest::newRow("automatic ids") << QByteArray(R"([{"title":{"en":"A"}},{"title":{"en":"B"}}])")
                                   << QVariant(0) << QVariant(-2) << QVariant(-2) << 1;
    // A number beyond the integers was converted without a check, which C++ leaves undefined.
    QTest::newRow("id beyond the integers is clamped")
        << QByteArray(R"([{"value":1e12},{"value":0}])") << QVariant(0)
        << QVariant(std::numeric_limits<int>::max()) << QVariant(std::numeric_limits<int>::max())
        << 1;
    QTest::newRow("default without button leaves none on")
        << QByteArray(R"([{"value":3},{"value":4}])") << QVariant(0) << QVariant(7) << QVariant(-1)
        << 0;
}

void TestSwitchAndTextBox::switchValues()
{
    QFETCH(QByteArray, items);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, set);
    QFETCH(QVariant, value);
    QFETCH(int, reports);

    QWidget host;
    auto* manager = adapter<SwitchButtonManager>(&host);
    manager->configure(QJsonDocument::fromJson(items).array(), defaultValue);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    manager->setLocalValue(set);
    QCOMPARE(manager->localValue(), value);
    QCOMPARE(local.size(), reports);
}

void TestSwitchAndTextBox::switchClicksReport()
{
    QWidget host;
    auto* manager = adapter<SwitchButtonManager>(&host);
    QCOMPARE(manager->localValue(), QVariant(-1));
    QCOMPARE(manager->localText(), QString());
    manager->configure(array(kNumbered), 0);
    QVERIFY(manager->firstButton()->isChecked());
    QVERIFY(!manager->isModified());

    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    manager->secondButton()->click();
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(1));
    QVERIFY(manager->isModified());
    QVERIFY(!manager->firstButton()->isChecked());

    // Clicking the button that is on keeps it on and still reports.
    manager->secondButton()->click();
    QVERIFY(manager->secondButton()->isChecked());
    QCOMPARE(local.size(), 2);
}

void TestSwitchAndTextBox::switchTitles_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("localText");

    QTest::newRow("english") << QByteArray(kNumbered) << "en"
                             << "Off"
                             << "On";
    QTest::newRow("japanese") << QByteArray(kNumbered) << "ja"
                              << "オフ"
                              << "オン";
    QTest::newRow("english only keeps its texts under ja")
        << QByteArray(R"([{"title":{"en":"Off"},"value":0},{"title":{"en":"On"},"value":1}])")
        << "ja"
        << "Off"
        << "On";
    QTest::newRow("plain string titles never reach a button")
        << QByteArray(R"([{"title":"Off","value":0},{"title":"On","value":1}])") << "en"
        << ""
        << "";
}

void TestSwitchAndTextBox::switchTitles()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, language);
    QFETCH(QString, firstText);
    QFETCH(QString, localText);

    QWidget host;
    auto* manager = adapter<SwitchButtonManager>(&host);
    manager->configure(QJsonDocument::fromJson(items).array(), 1);
    manager->setLanguage(QStringLiteral("en"));
    manager->setLanguage(language);
    QCOMPARE(manager->firstButton()->text(), firstText);
    QCOMPARE(manager->localText(), localText);
    manager->setRemoteValue(0);
    QCOMPARE(manager->remoteText(), firstText);
}

void TestSwitchAndTextBox::textBoxSetLocalValue_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");

    // A set value is the sensor's or a project's: a label shown without its spaces was
    // written back without them.
    QTest::newRow("spaces and punctuation kept")
        << QByteArray(R"({"max_length":16})") << QVariant(QStringLiteral("UNIT 01-A/b"))
        << "UNIT 01-A/b" << false;
    QTest::newRow("non-ASCII letters kept")
        << QByteArray(R"({})") << QVariant(QStringLiteral("Sënsor 1")) << "Sënsor 1" << false;
    QTest::newRow("longer than the maximum length shown whole and read-only")
        << QByteArray(R"({"max_length":4})") << QVariant(QStringLiteral("abcdef")) << "abcdef"
        << true;
    QTest::newRow("exactly the maximum length editable")
        << QByteArray(R"({"max_length":4})") << QVariant(QStringLiteral("ab d")) << "ab d" << false;
    QTest::newRow("number becomes its digits")
        << QByteArray(R"({})") << QVariant(42) << "42" << false;
    QTest::newRow("max_length that is not a number is not used")
        << QByteArray(R"({"max_length":"2"})") << QVariant(QStringLiteral("abcdef")) << "abcdef"
        << false;
}

void TestSwitchAndTextBox::textBoxSetLocalValue()
{
    QFETCH(QByteArray, values);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);

    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    manager->configure(QJsonDocument::fromJson(values).object(), QString());
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    manager->setLocalValue(value);
    QCOMPARE(manager->localValue(), QVariant(text));
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(text));
    auto* editor = qobject_cast<QLineEdit*>(manager->widget());
    QCOMPARE(editor->isReadOnly(), readOnly);
    QCOMPARE(manager->canEdit(value), !readOnly);
    QCOMPARE(editor->toolTip().isEmpty(), !readOnly);
    manager->setLocalValue(text);
    QCOMPARE(local.size(), 1);
    // A text that fits again makes the box editable, with the page's maximum length.
    manager->setLocalValue(QStringLiteral("ab"));
    QVERIFY(!editor->isReadOnly());
    QVERIFY(editor->toolTip().isEmpty());
}

void TestSwitchAndTextBox::textBoxTyping()
{
    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    manager->configure(object("{}"), QString());
    auto* editor = qobject_cast<QLineEdit*>(manager->widget());
    QTest::keyClicks(editor, QStringLiteral("a-b"));
    QCOMPARE(editor->text(), QStringLiteral("ab"));
    QCOMPARE(editor->cursorPosition(), 2);
    QCOMPARE(manager->localValue(), QVariant(QStringLiteral("ab")));
}

void TestSwitchAndTextBox::textBoxTypingKeepsTheReadText()
{
    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    manager->configure(object(R"({"max_length":12})"), QString());
    manager->setLocalValue(QStringLiteral("UNIT 01"));
    auto* editor = qobject_cast<QLineEdit*>(manager->widget());
    // Typing filters what it brings in, never the space that was already there.
    editor->setCursorPosition(4);
    QTest::keyClicks(editor, QStringLiteral("A B"));
    QCOMPARE(editor->text(), QStringLiteral("UNITAB 01"));
    QCOMPARE(editor->cursorPosition(), 6);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->text(), QStringLiteral("UNITA 01"));
}

void TestSwitchAndTextBox::textBoxPasting()
{
    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    manager->configure(object("{}"), QStringLiteral("c"));
    auto* editor = qobject_cast<QLineEdit*>(manager->widget());
    editor->setCursorPosition(0);
    // What a paste does: one edit inserting several characters at the cursor.
    editor->insert(QStringLiteral("a b"));
    QCOMPARE(editor->text(), QStringLiteral("abc"));
    QCOMPARE(editor->cursorPosition(), 2);
}

void TestSwitchAndTextBox::textBoxFocusOut()
{
    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    QSignalSpy focus(manager, &WidgetManager::widgetFocusOut);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(manager->widget(), &out);
    QCOMPARE(focus.size(), 1);
    QCoreApplication::sendEvent(manager->widget(), &out);
    QCOMPARE(focus.size(), 2);

    ExposedLineEdit edit;
    QSignalSpy editFocus(&edit, &LineEditManager::focusOut);
    QFocusEvent in(QEvent::FocusIn);
    edit.focusOutEvent(&in);
    QCOMPARE(editFocus.size(), 0);
}

QTEST_MAIN(TestSwitchAndTextBox)
#include "tst_switchandtextbox.moc"
