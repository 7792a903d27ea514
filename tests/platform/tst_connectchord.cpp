#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "platform/keyboardconnectchord.h"

namespace {

const Qt::KeyboardModifiers kChord = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

/// Keys go through the window system's path, as a user's would, so that the modifier state
/// the chord queries is the one they leave behind.
class TestConnectChord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modifiers_data();
    void modifiers();
    void releaseEndsTheChord();
    void autoRepeatIsIgnored();
    void otherKeysDoNotCount();

private:
    QWindow* window() const { return m_widget->windowHandle(); }

    std::unique_ptr<QWidget> m_widget;
};

void TestConnectChord::init()
{
    m_widget = std::make_unique<QWidget>();
    m_widget->resize(100, 100);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
}

void TestConnectChord::cleanup()
{
    // Leave no key or modifier held for the next case.
    QTest::keyRelease(window(), Qt::Key_C, Qt::NoModifier);
    m_widget.reset();
}

void TestConnectChord::modifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("held");

    QTest::newRow("shift, ctrl, alt") << kChord << true;
    QTest::newRow("and meta as well") << (kChord | Qt::MetaModifier) << true;
    QTest::newRow("without alt") << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
                                 << false;
    QTest::newRow("without shift")
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("c alone") << Qt::KeyboardModifiers(Qt::NoModifier) << false;
}

void TestConnectChord::modifiers()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, held);

    KeyboardConnectChord chord;
    QVERIFY(!chord.isHeld());
    QTest::keyPress(window(), Qt::Key_C, modifiers);
    QCOMPARE(chord.isHeld(), held);
}

void TestConnectChord::releaseEndsTheChord()
{
    KeyboardConnectChord chord;
    QTest::keyPress(window(), Qt::Key_C, kChord);
    QVERIFY(chord.isHeld());
    QTest::keyRelease(window(), Qt::Key_C, kChord);
    QVERIFY(!chord.isHeld());
}

void TestConnectChord::autoRepeatIsIgnored()
{
    KeyboardConnectChord chord;
    QTest::keyPress(window(), Qt::Key_C, kChord);

    // A held key repeats; on X11 each repeat comes as a release and a press.
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_C, kChord, QStringLiteral("c"), true);
    QCoreApplication::sendEvent(m_widget.get(), &repeatedRelease);
    QVERIFY(chord.isHeld());
}

void TestConnectChord::otherKeysDoNotCount()
{
    KeyboardConnectChord chord;
    QTest::keyPress(window(), Qt::Key_D, kChord);
    QVERIFY(!chord.isHeld());
    QTest::keyPress(window(), Qt::Key_C, kChord);
    // Released alone: QTest would release the modifiers with it.
    QKeyEvent releaseD(QEvent::KeyRelease, Qt::Key_D, kChord);
    QCoreApplication::sendEvent(m_widget.get(), &releaseD);
    QVERIFY(chord.isHeld());
}

QTEST_MAIN(TestConnectChord)
#include "tst_connectchord.moc"
