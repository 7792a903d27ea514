#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include "app/aboutdialog.h"
#include "app/applicationdirectory.h"
#include "app/sensorprofilemodel.h"
#include "support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

/// Stands in for the Japanese catalogue, which does not exist yet: marks every text of the
/// dialog's context so that a test sees which ones were translated again.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "AboutDialog") != 0) {
            return QString();
        }
        return QStringLiteral("[ja]") + QString::fromUtf8(sourceText);
    }
};

QString notesShown(const AboutDialog& dialog)
{
    return dialog.findChild<QLabel*>("releaseNotesLabel")->text();
}

QString aboutShown(const AboutDialog& dialog)
{
    return dialog.findChild<QLabel*>("aboutLabel")->text();
}

/// Notes of a release in both languages, as long as a release's are.
QJsonObject pictureNotes()
{
    return {{"en",
             "Skarnel 3.4.1\n"
             "- Areas can be taught from several scans merged by minimum or average.\n"
             "* Teaching keeps the region type of the area being edited.\n"
             "* The fixed and percent offsets are applied after merging.\n"
             "\n"
             "- The welcome dialog remembers the last Ethernet address.\n"
             "- Scan logs export to Excel workbooks.\n"
             "* Large logs are written on a worker thread.\n"
             "\n"
             "- Profiles for the ZX-EMU-10 and ZX-EMU-40 sensors.\n"},
            {"ja",
             "Skarnel 3.4.1\n"
             "- 複数のスキャンを最小値または平均値で統合してエリアをティーチングできます。\n"
             "* ティーチングは編集中のエリアのリージョン形状を保ちます。\n"
             "* 固定オフセットと割合オフセットは統合の後に適用されます。\n"
             "\n"
             "- ウェルカムダイアログは最後のイーサネットアドレスを覚えます。\n"
             "- スキャンログを Excel ブックに出力できます。\n"
             "* 大きなログはワーカースレッドで書き込まれます。\n"
             "\n"
             "- ZX-EMU-10、ZX-EMU-40 センサのプロファイル。\n"}};
}

}  // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void form();
    void aboutText();
    void dateShowsFromTheNextRefresh();
    void releaseNotes_data();
    void releaseNotes();
    void notesFollowTheInterfaceLanguage_data();
    void notesFollowTheInterfaceLanguage();
    void languageChangeTranslatesAgain();
    void inJapanese();
    void closeHides();
    void notesShowSeveralLines_data();
    void notesShowSeveralLines();
    void sizedBeforeItShows();
    void picture();
};

void TestAboutDialog::initTestCase()
{
    QCoreApplication::setOrganizationName("Tavrin");
    QCoreApplication::setApplicationName("Skarnel");
    QCoreApplication::setApplicationVersion("3.4.1");
}

void TestAboutDialog::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setApplicationDirectory(QString());
}

void TestAboutDialog::form()
{
    AboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About this application"));
    QVERIFY(dialog.isModal());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.size(), QSize(634, 463));

    auto* icon = dialog.findChild<QLabel*>("label");
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(icon->maximumSize(), QSize(128, 128));
    auto* close = dialog.findChild<QToolButton*>("closeButton");
    QVERIFY(!close->icon().isNull());
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(dialog.findChild<QLabel*>("aboutLabel")->textFormat(), Qt::RichText);
    QVERIFY(!dialog.findChild<QLabel*>("aboutLabel")->openExternalLinks());
    QCOMPARE(dialog.findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Release notes"));

    // The profile table is filled but never shown.
    SensorProfileModel model("3335");
    dialog.setPluginsModel(&model);
    auto* table = dialog.findChild<QTableView*>("pluginTableView");
    QCOMPARE(table->model(), &model);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.findChild<QGroupBox*>("pluginsPanel")->isVisible());
    QVERIFY(dialog.findChild<QGroupBox*>("groupBox")->isVisible());
}

void TestAboutDialog::aboutText()
{
    AboutDialog dialog;
    dialog.setDate("2026-03-05");
    dialog.setRevision("3335");
    const QString text = aboutShown(dialog);
    QVERIFY2(text.startsWith("Skarnel by Tavrin<br>Version: 3.4.1<br>Revision: 3335<br>"
                             "Date: 2026-03-05<br>Report bugs to "),
             qPrintable(text));
    QVERIFY(text.contains("@tavrin.example<br><br>"));
    QVERIFY(
        text.contains("This software uses Qt library under the GNU LGPL version 2.1 license.<br>"
                      "Qt library is the product of the Qt company.\n"));
    QVERIFY(text.contains("<a href=\"https://www.qt.io/licensing/\">"));
    QVERIFY(text.contains("icons"));
}

void TestAboutDialog::dateShowsFromTheNextRefresh()
{
    AboutDialog dialog;
    dialog.setDate("2026-03-05");
    QVERIFY(aboutShown(dialog).contains("Date: <br>"));
    dialog.setReleaseNotes(QJsonObject());
    QVERIFY(aboutShown(dialog).contains("Date: 2026-03-05<br>"));
}

void TestAboutDialog::releaseNotes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("hyphen, asterisk, blank, free text")
        << "- First change\n* detail\n\nSome remark\n- Second"
        << "First change\n    detail\n\nSecond\n";
    QTest::newRow("hyphen then asterisk shows twice") << "-*both"
                                                      << "*both\n    both\n";
    QTest::newRow("hyphen, blank, asterisk stays once") << "- * spaced"
                                                        << "* spaced\n";
    QTest::newRow("surrounding blanks trimmed") << "   -   padded   \r\n\t*\tindented\t"
                                                << "padded\n    indented\n";
    QTest::newRow("only free text") << "Internal note\nanother"
                                    << "";
    QTest::newRow("blank lines stay") << "\n\n"
                                      << "\n\n\n";
    QTest::newRow("empty") << ""
                           << "\n";
}

void TestAboutDialog::releaseNotes()
{
    QFETCH(QString, notes);
    QFETCH(QString, shown);

    AboutDialog dialog;
    dialog.setReleaseNotes({{"en", notes}});
    QCOMPARE(notesShown(dialog), shown);
}

void TestAboutDialog::notesFollowTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Japanese") << "ja_JP"
                              << "日本語の変更\n";
    QTest::newRow("English") << "en_US"
                             << "English change\n";
    // No notes are an empty text, which still makes its one blank line.
    QTest::newRow("no notes for the language") << "de_DE"
                                               << "\n";
    QTest::newRow("not a string") << "fr_FR"
                                  << "\n";
    QTest::newRow("name without an underscore") << "C"
                                                << "\n";
}

void TestAboutDialog::notesFollowTheInterfaceLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);

    AboutDialog dialog;
    dialog.setReleaseNotes({{"en", "- English change"}, {"ja", "- 日本語の変更"}, {"fr", 5}});
    QCOMPARE(notesShown(dialog), QStringLiteral("English change\n"));

    QLocale::setDefault(QLocale(locale));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(notesShown(dialog), shown);
}

void TestAboutDialog::languageChangeTranslatesAgain()
{
    AboutDialog dialog;
    dialog.setRevision("3335");
    dialog.setReleaseNotes({{"en", "- English change"}, {"ja", "- 日本語の変更"}});
    MarkingTranslator translator;
    QLocale::setDefault(QLocale("ja_JP"));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(notesShown(dialog), QStringLiteral("日本語の変更\n"));

    const QString text = aboutShown(dialog);
    QVERIFY2(text.startsWith("Skarnel [ja]by Tavrin<br>[ja]Version: 3.4.1<br>[ja]Revision: 3335<br>"
                             "[ja]Date: <br>[ja]Report bugs to "),
             qPrintable(text));
    QVERIFY(text.contains("<br>This software uses Qt library"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("[ja]About this application"));
    QCOMPARE(dialog.findChild<QGroupBox*>("groupBox")->title(),
             QStringLiteral("[ja]Release notes"));
    QCOMPARE(dialog.findChild<QToolButton*>("closeButton")->text(), QStringLiteral("[ja]Close"));

    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(QLocale("en_US"));
    QTRY_COMPARE(notesShown(dialog), QStringLiteral("English change\n"));
    QVERIFY(aboutShown(dialog).startsWith("Skarnel by Tavrin<br>Version: "));
}

// With the program's own Japanese catalogue the dialog is Japanese throughout: its title, its
// labels, the notes of the language and its button. The credits for the library and the icons
// stay in the words they were given in.
void TestAboutDialog::inJapanese()
{
    AboutDialog dialog;
    dialog.setRevision("3335");
    dialog.setDate("2026-03-05");
    dialog.setReleaseNotes({{"en", "- English change"}, {"ja", "- 日本語の変更"}});
    QVERIFY(withJapanese([&dialog] {
        QTRY_COMPARE(notesShown(dialog), QStringLiteral("日本語の変更\n"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("このアプリケーションについて"));
        QCOMPARE(dialog.findChild<QGroupBox*>("groupBox")->title(),
                 QStringLiteral("リリースノート"));
        QCOMPARE(dialog.findChild<QToolButton*>("closeButton")->text(), QStringLiteral("閉じる"));
        QString text = aboutShown(dialog);
        QVERIFY2(text.startsWith("Skarnel 開発: Tavrin<br>バージョン: 3.4.1<br>リビジョン: "
                                 "3335<br>日付: 2026-03-05<br>不具合のご報告は "),
                 qPrintable(text));
        // Before the credits nothing is English: names, numbers and the address only.
        text.truncate(text.indexOf(QStringLiteral("This software uses Qt library")));
        for (const char* name : {"<br>", "Skarnel", "Tavrin", "support@tavrin.example"}) {
            text.remove(QLatin1String(name));
        }
        QVERIFY2(!text.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(text));
    }));
}

void TestAboutDialog::closeHides()
{
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QToolButton*>("closeButton")->click();
    QVERIFY(!dialog.isVisible());
}

void TestAboutDialog::notesShowSeveralLines_data()
{
    QTest::addColumn<bool>("japanese");

    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// The notes box had what the credits left of the dialog: in Japanese, whose lines are taller,
// a line and a half of the notes showed, the second cut through.
void TestAboutDialog::notesShowSeveralLines()
{
    QFETCH(bool, japanese);

    AboutDialog dialog;
    dialog.setRevision("3335");
    dialog.setDate("2026-03-05");
    dialog.setReleaseNotes(pictureNotes());
    const auto check = [&dialog] {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* notes = dialog.findChild<QLabel*>("releaseNotesLabel");
        const QWidget* viewport = dialog.findChild<QScrollArea*>("scrollArea")->viewport();
        // The first two notes in a label of their own as wide as the notes: three lines, the
        // first one wrapped, as tall as they are drawn.
        QLabel lines;
        lines.setFont(notes->font());
        lines.setWordWrap(true);
        lines.setText(notes->text().section(QLatin1Char('\n'), 0, 1));
        const int top = notes->mapTo(viewport, QPoint()).y();
        QVERIFY2(top + lines.heightForWidth(notes->width()) <= viewport->height(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(top)
                                .arg(lines.heightForWidth(notes->width()))
                                .arg(viewport->height())));
        // Nor are the credits above cut for it.
        auto* about = dialog.findChild<QLabel*>("aboutLabel");
        QVERIFY2(about->height() >= about->heightForWidth(about->width()),
                 qPrintable(QString::number(about->height())));
        // Whole on a 1280x800 screen, its title bar and a task bar included.
        QVERIFY2(dialog.height() <= 700, qPrintable(QString::number(dialog.height())));
    };
    if (japanese) {
        QVERIFY(withJapanese(check));
    } else {
        check();
    }
}

void TestAboutDialog::picture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setApplicationDirectory(dir.path());
    QVERIFY(writeScrambledFile(dir.filePath("plugins/zx10.set"),
                               R"({"product": "ZX-EMU-10", "title": "ZX-EMU-10", "order": 1,
                                   "version": "1.0", "supported": true})"));
    SensorProfileModel model("3335");

    AboutDialog dialog;
    dialog.setPluginsModel(&model);
    dialog.setRevision("3335");
    dialog.setDate("2026-03-05");
    dialog.setReleaseNotes(pictureNotes());
    dialog.resize(634, 463);
    QVERIFY(!saveScreenshots(&dialog, "aboutdialog").contains(QString()));
}

// The window places the dialog by the size it has before it shows: a dialog that grew once shown
// for the Japanese texts it took while hidden opened off the window's centre.
void TestAboutDialog::sizedBeforeItShows()
{
    AboutDialog dialog;
    dialog.setRevision("3335");
    dialog.setDate("2026-03-05");
    dialog.setReleaseNotes(pictureNotes());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.close();
    QVERIFY(withJapanese([&dialog] {
        const QSize hidden = dialog.size();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        settleLayouts();
        QCOMPARE(dialog.size(), hidden);
    }));
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
