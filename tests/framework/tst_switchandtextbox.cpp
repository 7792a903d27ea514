#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QToolTip>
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

// Opens the editor's context menu and triggers its entry whose text begins with `entry`.
void triggerContextMenuEntry(QWidget* editor, const QString& entry)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), editor->mapToGlobal({}));
    QCoreApplication::sendEvent(editor, &event);
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    for (QAction* action : popup->actions()) {
        if (action->text().startsWith(entry)) {
            action->trigger();
        }
    }
    popup->close();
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
    void textBoxEdits_data();
    void textBoxEdits();
    void textBoxFocusOut();
    void refusedCharactersAreSaid_data();
    void refusedCharactersAreSaid();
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

void TestSwitchAndTextBox::textBoxEdits_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // Steps: "type:" keys typed, "key:" one key sequence, "paste:" the clipboard's text pasted
    // with the platform's paste key, "menu:" the context menu's entry, "cursor:" the cursor put
    // there, "set:" a value set.
    QTest::newRow("refused character typed between two accepted")
        << 0 << QString() << QStringList{"type:a-b"} << "ab" << 2;
    QTest::newRow("typed inside a read text keeps its space")
        << 12 << "UNIT 01" << QStringList{"cursor:4", "type:A B"} << "UNITAB 01" << 6;
    QTest::newRow("Backspace after a typed letter")
        << 12 << "UNIT 01" << QStringList{"cursor:4", "type:AB", "key:Backspace"} << "UNITA 01"
        << 5;
    // One refused character left the text box believing it showed the refused text; the next
    // edit then counted the whole text as typed and dropped the space read from the sensor.
    QTest::newRow("refused, then typed at the start")
        << 32 << "AB CD" << QStringList{"key:End", "type:%", "key:Home", "type:X"} << "XAB CD" << 1;
    QTest::newRow("two refused, then typed in the middle")
        << 32 << "AB CD" << QStringList{"key:End", "type:%&", "cursor:2", "type:X"} << "ABX CD"
        << 3;
    QTest::newRow("refused pasted, then typed")
        << 32 << "AB CD" << QStringList{"cursor:1", "paste:-/", "key:End", "type:E"} << "AB CDE"
        << 6;
    QTest::newRow("refused in place of a selected space deletes it")
        << 32 << "AB CD" << QStringList{"cursor:2", "key:Shift+Right", "type:%", "type:X"}
        << "ABXCD" << 3;
    QTest::newRow("pasted text with refused characters between read spaces")
        << 32 << "A B C" << QStringList{"cursor:2", "paste:x-y z"} << "A xyzB C" << 5;
    QTest::newRow("pasted in front of a set text")
        << 32 << "c" << QStringList{"cursor:0", "paste:a b"} << "abc" << 2;
    QTest::newRow("Backspace over a read space removes it")
        << 32 << "AB CD" << QStringList{"cursor:3", "key:Backspace", "type:%"} << "ABCD" << 2;
    QTest::newRow("maximum length cuts a paste before its refused characters go")
        << 6 << "AB CD" << QStringList{"key:End", "paste:xy"} << "AB CDx" << 6;
    QTest::newRow("maximum length: a refused character takes no room")
        << 6 << "AB CD" << QStringList{"key:End", "type:%", "type:x"} << "AB CDx" << 6;
    QTest::newRow("set after a refused edit, then typed")
        << 32 << "AB CD" << QStringList{"key:End", "type:%", "set:EF GH", "key:Home", "type:X"}
        << "XEF GH" << 1;
    // Undo in the box went through the typing filter, which dropped the read space it restored.
    QTest::newRow("Undo brings back a read space deleted with Backspace")
        << 32 << "AB CD" << QStringList{"cursor:3", "key:Backspace", "key:Ctrl+Z"} << "AB CD" << 3;
    QTest::newRow("Undo brings back a selected read space deleted")
        << 32 << "A B-C" << QStringList{"cursor:1", "key:Shift+End", "key:Delete", "key:Ctrl+Z"}
        << "A B-C" << 5;
    QTest::newRow("the context menu's Undo and Redo")
        << 32 << "AB CD"
        << QStringList{"cursor:3", "key:Backspace", "menu:&Undo", "menu:&Redo", "menu:&Undo"}
        << "AB CD" << 3;
}

void TestSwitchAndTextBox::textBoxEdits()
{
    QFETCH(int, maxLength);
    QFETCH(QString, read);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    QStringList misreported;
    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    QJsonObject values;
    if (maxLength > 0) {
        values.insert(QStringLiteral("max_length"), maxLength);
    }
    manager->configure(values, QString());
    manager->setLocalValue(read);
    auto* editor = qobject_cast<QLineEdit*>(manager->widget());
    host.show();
    editor->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Every report carries the text the box shows at that moment.
    connect(manager, &WidgetManager::localValueChanged, editor,
            [editor, &misreported](const QVariant& value) {
                if (value.toString() != editor->text()) {
                    misreported << value.toString() + " shown as " + editor->text();
                }
            });
    for (const QString& step : steps) {
        const int colon = step.indexOf(QLatin1Char(':'));
        const QString kind = step.left(colon);
        const QString argument = step.mid(colon + 1);
        if (kind == QLatin1String("type")) {
            QTest::keyClicks(editor, argument);
        } else if (kind == QLatin1String("key")) {
            QTest::keySequence(editor, QKeySequence(argument));
        } else if (kind == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(argument);
            QTest::keySequence(editor, QKeySequence::Paste);
        } else if (kind == QLatin1String("menu")) {
            triggerContextMenuEntry(editor, argument);
        } else if (kind == QLatin1String("cursor")) {
            editor->setCursorPosition(argument.toInt());
        } else {
            QCOMPARE(kind, QStringLiteral("set"));
            manager->setLocalValue(argument);
        }
        QCOMPARE(manager->localValue(), QVariant(editor->text()));
    }
    QCOMPARE(editor->text(), text);
    QCOMPARE(manager->localValue(), QVariant(text));
    QCOMPARE(editor->cursorPosition(), cursor);
    QCOMPARE(misreported, QStringList());
}

void TestSwitchAndTextBox::refusedCharactersAreSaid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");

    // A "-" typed into the sensor name disappeared without a word.
    QTest::newRow("a dash typed") << "NAME-1" << false << "NAME1"
                                  << "Not taken: \"-\".";
    QTest::newRow("blanks and a slash pasted") << "A B/C D" << true << "ABCD"
                                               << "Not taken: blank, \"/\".";
    QTest::newRow("letters and digits only") << "Dock7" << false << "Dock7" << QString();
}

void TestSwitchAndTextBox::refusedCharactersAreSaid()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, said);

    QWidget host;
    auto* manager = adapter<TextBoxManager>(&host);
    manager->configure(QJsonObject{{QStringLiteral("max_length"), 16}}, QString());
    auto* editor = qobject_cast<QLineEdit*>(manager->widget());
    host.show();
    editor->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QToolTip::hideText();
    if (pasted) {
        QGuiApplication::clipboard()->setText(typed);
        QTest::keySequence(editor, QKeySequence::Paste);
    } else {
        QTest::keyClicks(editor, typed);
    }
    QCOMPARE(editor->text(), text);
    if (said.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    // At the box, with what it takes.
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(said), qPrintable(QToolTip::text()));
    QVERIFY(QToolTip::text().contains(QStringLiteral("A to Z")));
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

    // The field's context menu and another window take the focus only to give it back.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(manager->widget(), &away);
        QCOMPARE(focus.size(), 2);
    }

    ExposedLineEdit edit;
    QSignalSpy editFocus(&edit, &LineEditManager::focusOut);
    QFocusEvent in(QEvent::FocusIn);
    edit.focusOutEvent(&in);
    QCOMPARE(editFocus.size(), 0);
}

QTEST_MAIN(TestSwitchAndTextBox)
#include "tst_switchandtextbox.moc"
