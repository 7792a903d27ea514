#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "framework/phrasebreaks.h"
#include "framework/widgetuserdialogs.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"

namespace {

// Runs `act` once on the next modal message box that comes up, polling until one does, so that
// the desktop dialogs can be driven without a test ever waiting on a person.
void onNextMessageBox(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start(10);
}

// Presses `button` on the next message box.
void pressOnNextMessageBox(QMessageBox::StandardButton button)
{
    onNextMessageBox([button](QMessageBox* box) {
        if (QAbstractButton* target = box->button(button)) {
            target->click();
        } else {
            box->reject();
        }
    });
}

// Types `name` into whatever file dialog comes up, picks the filter at `filterIndex` as the user
// would (-1: leaves the default), notes the dialog's default suffix and accepts.
void typeIntoNextFileDialog(const QString& name, int filterIndex, QString* defaultSuffix)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (filterIndex >= 0) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            types->setCurrentIndex(filterIndex);
            // What a click on the list emits; the dialog listens to both forms.
            QMetaObject::invokeMethod(types, "activated", Q_ARG(int, filterIndex));
            QMetaObject::invokeMethod(types, "activated", Q_ARG(QString, types->currentText()));
        }
        *defaultSuffix = dialog->defaultSuffix();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start(10);
}

// Where `text` breaks when laid out `width` pixels wide, as offsets into it without the
// invisible joiners.
QList<int> lineBreaks(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<int> breaks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        if (end < text.size()) {
            breaks << end - text.left(end).count(QChar(0x2060));
        }
    }
    layout.endLayout();
    return breaks;
}

}  // namespace

class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void scriptedMessages_data();
    void scriptedMessages();
    void scriptedAnswerByButton_data();
    void scriptedAnswerByButton();
    void scriptedFileNames();
    void saveNameRule_data();
    void saveNameRule();
    void desktopSaveDialogAppendsTheFilterSuffix_data();
    void desktopSaveDialogAppendsTheFilterSuffix();
    void desktopMessageBox_data();
    void desktopMessageBox();
    void desktopBoxWithInformativeText_data();
    void desktopBoxWithInformativeText();
    void desktopBoxKeepsItsButtonsOnTheScreen_data();
    void desktopBoxKeepsItsButtonsOnTheScreen();
    void japaneseBreaksBetweenPhrases_data();
    void japaneseBreaksBetweenPhrases();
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
        QString(), buttons, QMessageBox::StandardButton(defaultButton));
    QCOMPARE(int(result), answer);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(int(dialogs.requests().first().kind), kind);
    QCOMPARE(dialogs.requests().first().title, QStringLiteral("Skarnel"));
    QCOMPARE(dialogs.requests().first().buttons, buttons);
    QCOMPARE(dialogs.pendingAnswers(), 0);
}

void TestUserDialogs::scriptedAnswerByButton_data()
{
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("unoffered");

    using B = QMessageBox;
    QTest::newRow("save") << QList<int>{B::Save} << int(B::Save) << 0;
    QTest::newRow("close") << QList<int>{B::Close} << int(B::Close) << 0;
    QTest::newRow("unscripted: the default") << QList<int>{} << int(B::Cancel) << 0;
    // A box without Yes cannot answer Yes: the script's fault shows, the box keeps its default.
    QTest::newRow("not offered") << QList<int>{B::Yes} << int(B::Cancel) << 1;
}

void TestUserDialogs::scriptedAnswerByButton()
{
    QFETCH(QList<int>, script);
    QFETCH(int, answer);
    QFETCH(int, unoffered);

    ScriptedUserDialogs dialogs;
    for (int button : script) {
        dialogs.answer(QMessageBox::StandardButton(button));
    }
    const QMessageBox::StandardButtons buttons =
        QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel;
    const QMessageBox::StandardButton result = dialogs.message(
        UserDialogs::Warning, nullptr, QStringLiteral("Skarnel"),
        QStringLiteral("The application is quitting."),
        QStringLiteral("Do you want to save your changes?"), buttons, QMessageBox::Cancel);
    QCOMPARE(int(result), answer);
    QCOMPARE(dialogs.unofferedAnswers(), unoffered);
    QCOMPARE(dialogs.pendingAnswers(), 0);
    QCOMPARE(dialogs.requests().size(), 1);
    const ScriptedUserDialogs::Request request = dialogs.requests().constFirst();
    QCOMPARE(request.text, QStringLiteral("The application is quitting."));
    QCOMPARE(request.informativeText, QStringLiteral("Do you want to save your changes?"));
    QCOMPARE(request.buttons, buttons);
    QCOMPARE(request.defaultButton, QMessageBox::Cancel);
    QCOMPARE(int(request.answer), answer);

    // The short forms ask without an informative text.
    dialogs.warn(nullptr, QStringLiteral("Skarnel"), QStringLiteral("text"));
    QVERIFY(dialogs.requests().constLast().informativeText.isEmpty());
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

void TestUserDialogs::saveNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("selected");  // scripted; empty: none
    QTest::addColumn<bool>("exactName");
    QTest::addColumn<QString>("expected");

    const QString exports = QStringLiteral(
        "All supported types (*.pdf *.xml);;PDF report (*.pdf);;XML project (*.xml)");
    QTest::newRow("no suffix, one filter") << "/tmp/a/shot"
                                           << "Image file (*.png)"
                                           << "Image file (*.png)" << false << "/tmp/a/shot.png";
    QTest::newRow("no suffix, a filter of several patterns")
        << "/tmp/a/table"
        << "Tables (*.csv *.txt)"
        << "Tables (*.csv *.txt)" << false << "/tmp/a/table.csv";
    QTest::newRow("no suffix, all supported types")
        << "/tmp/a/export" << exports << "All supported types (*.pdf *.xml)" << false
        << "/tmp/a/export.pdf";
    QTest::newRow("no suffix, a later filter chosen")
        << "/tmp/a/export" << exports << "XML project (*.xml)" << false << "/tmp/a/export.xml";
    QTest::newRow("no filter scripted: the list's first")
        << "/tmp/a/project"
        << "Project (*.arax);;Old project (*.arx)" << QString() << false << "/tmp/a/project.arax";
    QTest::newRow("already a suffix")
        << "/tmp/a/shot.jpeg"
        << "Image file (*.png)" << QString() << false << "/tmp/a/shot.jpeg";
    QTest::newRow("a dot in a folder name only")
        << "/tmp/my.dir/shot"
        << "Image file (*.png)" << QString() << false << "/tmp/my.dir/shot.png";
    QTest::newRow("a trailing dot")
        << "/tmp/a/shot."
        << "Image file (*.png)" << QString() << false << "/tmp/a/shot.png";
    QTest::newRow("a bare pattern") << "/tmp/a/scan"
                                    << "*.ubh" << QString() << false << "/tmp/a/scan.ubh";
    QTest::newRow("a filter that names no suffix")
        << "/tmp/a/anything"
        << "All files (*)" << QString() << false << "/tmp/a/anything";
    QTest::newRow("the exact name asked for")
        << "/tmp/a/marks"
        << "Text (*.txt)" << QString() << true << "/tmp/a/marks";
    QTest::newRow("cancelled") << QString() << "Image file (*.png)" << QString() << false
                               << QString();
}

void TestUserDialogs::saveNameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, filters);
    QFETCH(QString, selected);
    QFETCH(bool, exactName);
    QFETCH(QString, expected);

    ScriptedUserDialogs dialogs;
    dialogs.answerFileName(typed, selected);
    const UserDialogs::SaveNameRule rule =
        exactName ? UserDialogs::ExactName : UserDialogs::AppendFilterSuffix;
    QString chosen;

    QCOMPARE(dialogs.saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/tmp"), filters,
                                  &chosen, rule),
             expected);
    QCOMPARE(chosen, selected);
    QCOMPARE(dialogs.requests().first().saveNameRule, rule);
    // The same rule without a caller asking for the filter.
    dialogs.answerFileName(typed, selected);
    QCOMPARE(dialogs.saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/tmp"), filters,
                                  nullptr, rule),
             expected);
}

void TestUserDialogs::desktopSaveDialogAppendsTheFilterSuffix_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<bool>("exactName");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("written");

    QTest::newRow("the default filter") << -1 << false << "png"
                                        << "shot.png";
    QTest::newRow("another filter chosen") << 1 << false << "bmp"
                                           << "shot.bmp";
    QTest::newRow("the exact name") << -1 << true << QString() << "shot";
}

void TestUserDialogs::desktopSaveDialogAppendsTheFilterSuffix()
{
    QFETCH(int, filterIndex);
    QFETCH(bool, exactName);
    QFETCH(QString, suffix);
    QFETCH(QString, written);

    // The dialog itself appends the suffix, so that its overwrite question (not shown here:
    // the folder is empty) is about the file that will be written.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WidgetUserDialogs dialogs;
    QString defaultSuffix = QStringLiteral("unset");
    typeIntoNextFileDialog(QStringLiteral("shot"), filterIndex, &defaultSuffix);
    QString chosen;

    const QString name =
        dialogs.saveFileName(nullptr, QStringLiteral("Save"), folder.path(),
                             QStringLiteral("Image file (*.png);;Bitmap (*.bmp)"), &chosen,
                             exactName ? UserDialogs::ExactName : UserDialogs::AppendFilterSuffix);

    QCOMPARE(defaultSuffix, suffix);
    QCOMPARE(name, folder.filePath(written));
    QCOMPARE(chosen, filterIndex == 1 ? QStringLiteral("Bitmap (*.bmp)")
                                      : QStringLiteral("Image file (*.png)"));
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
                        QString(), buttons, QMessageBox::NoButton);
    QCOMPARE(int(result), press);
    QCOMPARE(seenTitle, title);
}

void TestUserDialogs::desktopBoxWithInformativeText_data()
{
    QTest::addColumn<int>("press");
    QTest::newRow("save") << int(QMessageBox::Save);
    QTest::newRow("close") << int(QMessageBox::Close);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void TestUserDialogs::desktopBoxWithInformativeText()
{
    QFETCH(int, press);

    WidgetUserDialogs dialogs;
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons offered;
    onNextMessageBox([&](QMessageBox* box) {
        text = box->text();
        informative = box->informativeText();
        icon = box->icon();
        offered = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::StandardButton(press))->click();
    });
    const QMessageBox::StandardButton result = dialogs.message(
        UserDialogs::Warning, nullptr, QStringLiteral("Skarnel"),
        QStringLiteral("The application is quitting."),
        QStringLiteral("Do you want to save your changes?"),
        QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel, QMessageBox::Cancel);
    QCOMPARE(int(result), press);
    QCOMPARE(text, QStringLiteral("The application is quitting."));
    QCOMPARE(informative, QStringLiteral("Do you want to save your changes?"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(offered, QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
    QCOMPARE(defaultButton, QMessageBox::Cancel);
}

void TestUserDialogs::desktopBoxKeepsItsButtonsOnTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("details");

    const auto areaList = [](int areas) {
        QString text = QStringLiteral(
            "Area reading had errors.\nPlease configure the following areas "
            "again:");
        for (int area = 0; area < areas; ++area) {
            text += QStringLiteral("\nArea %1").arg(area);
        }
        return text;
    };
    QString longLine;
    QString japaneseLine;
    for (int part = 0; part < 600; ++part) {
        longLine += QStringLiteral("The file /tmp/plant%1.arax could not be read. ").arg(part);
        japaneseLine += QStringLiteral("エリア%1の設定を読み込めませんでした。").arg(part);
    }

    QTest::newRow("a few areas") << areaList(3) << QString() << false;
    // A box of a line an area, for a sensor with a hundred areas, was taller than the screen.
    QTest::newRow("a hundred areas") << areaList(100) << QString() << true;
    // A text without line ends wraps in the box: there are no lines to leave out.
    QTest::newRow("one long line") << longLine << QString() << true;
    QTest::newRow("one long Japanese line") << japaneseLine << QString() << true;
    QTest::newRow("a long line before a hundred areas")
        << longLine + QLatin1Char('\n') + areaList(100) << QString() << true;
    QTest::newRow("a hundred areas as the informative text")
        << QStringLiteral("Area reading had errors.") << areaList(100) << true;
}

void TestUserDialogs::desktopBoxKeepsItsButtonsOnTheScreen()
{
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(bool, details);

    WidgetUserDialogs dialogs;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList offScreen;
    QString shown;
    QString shownInformative;
    QString detailed;
    onNextMessageBox([&](QMessageBox* found) {
        // Every button, with the details hidden and shown, can be reached.
        const auto look = [&](const QString& when) {
            if (!screen.contains(found->frameGeometry())) {
                offScreen << QStringLiteral("the box %1").arg(when);
            }
            for (QAbstractButton* button : found->buttons()) {
                if (!screen.contains(QRect(button->mapToGlobal(QPoint()), button->size()))) {
                    offScreen << QStringLiteral("%1 %2").arg(button->text(), when);
                }
            }
        };
        look(QStringLiteral("with its details hidden"));
        shown = found->text();
        shownInformative = found->informativeText();
        detailed = found->detailedText();
        for (QAbstractButton* other : found->buttons()) {
            if (found->buttonRole(other) == QMessageBox::ActionRole) {
                other->click();
                look(QStringLiteral("with its details shown"));
            }
        }
        found->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(dialogs.message(UserDialogs::Critical, nullptr, QStringLiteral("Skarnel"), text,
                             informative, QMessageBox::Ok, QMessageBox::NoButton),
             QMessageBox::Ok);
    QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen.join(QStringLiteral(", "))));
    // Every word can still be read: in the box, or in its details.
    const QString whole =
        informative.isEmpty() ? text : text + QStringLiteral("\n\n") + informative;
    QCOMPARE(detailed, details ? whole : QString());
    shown.remove(QChar(0x2060));
    QVERIFY2(shown.startsWith(text.left(20)), qPrintable(shown.left(40)));
    if (!details) {
        QCOMPARE(shown, text);
        QCOMPARE(shownInformative, informative);
    }
}

void TestUserDialogs::japaneseBreaksBetweenPhrases_data()
{
    // "|" marks where a line may break.
    QTest::addColumn<QString>("marked");
    QTest::newRow("records saved")
        << QString::fromUtf8("90000 |件中 |4 |件の|レコードを|ファイルに|保存しました。");
    QTest::newRow("link lost") << QString::fromUtf8(
        "センサとの|接続が|切れ、|再接続できませんでした。");
    QTest::newRow("time left") << QString::fromUtf8(
        "進捗: |4 |/ |90000。  |速度: |8 |スキャン/|秒。|残り時間: |3:7:29。");
    QTest::newRow("English") << QStringLiteral("The |sensor |did |not |answer |in |time.");
}

void TestUserDialogs::japaneseBreaksBetweenPhrases()
{
    // Japanese lines broke inside words, wherever the width ran out (でし|た。, 残り時|間).
    QFETCH(QString, marked);
    QString text;
    QList<int> allowed;
    for (const QChar c : marked) {
        if (c == QLatin1Char('|')) {
            allowed << text.size();
        } else {
            text += c;
        }
    }
    const QString glued = withPhraseBreaks(text);
    QCOMPARE(QString(glued).remove(QChar(0x2060)), text);
    // Other text comes through untouched.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x3000; })) {
        QCOMPARE(glued, text);
    }
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    for (int width = metrics.height(); width < metrics.horizontalAdvance(text); width += 5) {
        for (int at : lineBreaks(glued, font, width)) {
            QVERIFY2(allowed.contains(at), qPrintable(QStringLiteral("%1|%2 at %3 pixels")
                                                          .arg(text.left(at), text.mid(at))
                                                          .arg(width)));
        }
    }

    // The desktop's box shows the text so, and wraps it between phrases.
    WidgetUserDialogs dialogs;
    QString shown;
    QString picture;
    onNextMessageBox([&](QMessageBox* box) {
        shown = box->text();
        picture = saveScreenshot(box, QStringLiteral("messagebox-phrases-") +
                                          QString::fromLatin1(QTest::currentDataTag())
                                              .replace(QLatin1Char(' '), QLatin1Char('-')));
        box->button(QMessageBox::Ok)->click();
    });
    // Long enough to wrap in the box.
    const QString paragraph = text + QLatin1Char(' ') + text + QLatin1Char(' ') + text;
    dialogs.message(UserDialogs::Information, nullptr, QStringLiteral("Skarnel"), paragraph,
                    QString(), QMessageBox::Ok, QMessageBox::Ok);
    QCOMPARE(shown, withPhraseBreaks(paragraph));
    QVERIFY(!picture.isEmpty());
}

QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
