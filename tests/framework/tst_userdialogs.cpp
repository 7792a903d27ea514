#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "framework/widgetuserdialogs.h"
#include "support/scripteduserdialogs.h"

namespace {

// Presses `button` on whatever modal message box comes up, polling until one does, so that
// the desktop dialogs can be driven without a test ever waiting on a person.
void pressOnNextMessageBox(QMessageBox::StandardButton button)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (QAbstractButton* target = box->button(button)) {
            target->click();
        } else {
            box->reject();
        }
    });
    timer->start(10);
}

}  // namespace

class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void scriptedMessages_data();
    void scriptedMessages();
    void scriptedFileNames();
    void desktopMessageBox_data();
    void desktopMessageBox();
};

void TestUserDialogs::scriptedMessages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer");

    using B = QMessageBox;
    QTest::newRow("scripted answer")
        << int(UserDialogs::Question) << QList<int>{B::No} << int(B::Yes) << int(B::No);
    QTest::newRow("unscripted default")
        << int(UserDialogs::Question) << QList<int>{} << int(B::Cancel) << int(B::Cancel);
    QTest::newRow("unscripted without default, Ok offered")
        << int(UserDialogs::Warning) << QList<int>{} << int(B::NoButton) << int(B::Ok);
    QTest::newRow("unscripted question without default")
        << int(UserDialogs::Question) << QList<int>{} << int(B::NoButton) << int(B::NoButton);
}

void TestUserDialogs::scriptedMessages()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, script);
    QFETCH(int, defaultButton);
    QFETCH(int, answer);

    ScriptedUserDialogs dialogs;
    for (int button : script) {
        dialogs.answer(QMessageBox::StandardButton(button));
    }
    const QMessageBox::StandardButtons buttons =
        kind == UserDialogs::Question ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                      : QMessageBox::StandardButtons(QMessageBox::Ok);
    const QMessageBox::StandardButton result = dialogs.message(
        UserDialogs::MessageKind(kind), nullptr, QStringLiteral("Skarnel"), QStringLiteral("text"),
        buttons, QMessageBox::StandardButton(defaultButton));
    QCOMPARE(int(result), answer);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(int(dialogs.requests().first().kind), kind);
    QCOMPARE(dialogs.requests().first().title, QStringLiteral("Skarnel"));
    QCOMPARE(dialogs.requests().first().buttons, buttons);
    QCOMPARE(dialogs.pendingAnswers(), 0);
}

void TestUserDialogs::scriptedFileNames()
{
    ScriptedUserDialogs dialogs;
    dialogs.answerFileName(QStringLiteral("/tmp/a.arax"), QStringLiteral("Project (*.arax)"));
    QString filter;
    QCOMPARE(dialogs.saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/tmp"),
                                  QStringLiteral("Project (*.arax)"), &filter),
             QStringLiteral("/tmp/a.arax"));
    QCOMPARE(filter, QStringLiteral("Project (*.arax)"));
    QCOMPARE(dialogs.openFileName(nullptr, QStringLiteral("Open")), QString());
    QCOMPARE(dialogs.requests().size(), 2);
    QVERIFY(dialogs.requests().at(0).isFileDialog);
    QCOMPARE(dialogs.requests().at(0).mode, UserDialogs::SaveFile);
    QCOMPARE(dialogs.requests().at(0).directory, QStringLiteral("/tmp"));
    QCOMPARE(dialogs.requests().at(1).mode, UserDialogs::OpenFile);
}

void TestUserDialogs::desktopMessageBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("press");
    QTest::addColumn<QString>("title");

    QTest::newRow("question no") << int(UserDialogs::Question) << int(QMessageBox::No) << "Ask";
    QTest::newRow("question yes") << int(UserDialogs::Question) << int(QMessageBox::Yes) << "Ask";
    QTest::newRow("information") << int(UserDialogs::Information) << int(QMessageBox::Ok) << "Info";
    QTest::newRow("warning") << int(UserDialogs::Warning) << int(QMessageBox::Ok) << "Warn";
    QTest::newRow("critical") << int(UserDialogs::Critical) << int(QMessageBox::Ok) << "Critical";
}

void TestUserDialogs::desktopMessageBox()
{
    QFETCH(int, kind);
    QFETCH(int, press);
    QFETCH(QString, title);

    WidgetUserDialogs dialogs;
    const QMessageBox::StandardButtons buttons =
        kind == UserDialogs::Question ? QMessageBox::Yes | QMessageBox::No
                                      : QMessageBox::StandardButtons(QMessageBox::Ok);
    QString seenTitle;
    auto* probe = new QTimer;
    connect(probe, &QTimer::timeout, probe, [probe, &seenTitle] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seenTitle = box->windowTitle();
            probe->deleteLater();
            probe->stop();
        }
    });
    probe->start(5);
    pressOnNextMessageBox(QMessageBox::StandardButton(press));
    const QMessageBox::StandardButton result =
        dialogs.message(UserDialogs::MessageKind(kind), nullptr, title, QStringLiteral("text"),
                        buttons, QMessageBox::NoButton);
    QCOMPARE(int(result), press);
    QCOMPARE(seenTitle, title);
}

QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
