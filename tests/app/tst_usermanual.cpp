// The user manual the build prints beside the program: each language's PDF opens, carries every
// heading of its source and every picture the build took for it, has a title, numbered pages, a
// contents with page numbers and bookmarks that lead to the chapters, and no heading at the foot
// of a page; every menu path and shortcut it names is the window's own; the printer's page
// breaks; the folder in which the pictures record their log; and Help > Manual hands the manual
// of the interface's language to the desktop's viewer.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

#include <unistd.h>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "tests/storage/pdfprobe.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scripteduserdialogs.h"
#include "tools/manual/manualpages.h"
#include "tools/manual/ownfolder.h"
#include "usersettingsfile.h"

Q_DECLARE_METATYPE(ManualBlock)

namespace {

const QString kManualDir = QStringLiteral(SKARNEL_SHIPPED_DIR "/manual");

QString readSource(const QString& name)
{
    QFile file(QStringLiteral(SKARNEL_MANUAL_SOURCE_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The text of markup as a reader sees it: entities decoded, runs of blanks made one space.
QString plain(const QString& markup)
{
    QTextDocument document;
    document.setHtml(markup);
    return document.toPlainText().simplified();
}

/// Every heading of the source, as plain text.
QStringList headings(const QString& source)
{
    QStringList list;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<h[12][^>]*>(.*?)</h[12]>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(source);
    while (it.hasNext()) {
        list.append(plain(it.next().captured(1)));
    }
    return list;
}

/// The titles of each table of the source that has them, as one line of the printed text.
QStringList tableTitleRows(const QString& source)
{
    QStringList rows;
    QRegularExpressionMatchIterator it =
        QRegularExpression(
            QStringLiteral("<table[^>]*>\\s*<tr>((?:\\s*<th[^>]*>.*?</th>)+)\\s*</tr>"),
            QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(source);
    while (it.hasNext()) {
        QStringList cells;
        QRegularExpressionMatchIterator th =
            QRegularExpression(QStringLiteral("<th[^>]*>(.*?)</th>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .globalMatch(it.next().captured(1));
        while (th.hasNext()) {
            cells.append(plain(th.next().captured(1)));
        }
        rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows;
}

/// The pictures the source names ("picture:NAME").
QSet<QString> pictureNames(const QString& source)
{
    QSet<QString> names;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\"picture:([A-Za-z0-9_]+)\"")).globalMatch(source);
    while (it.hasNext()) {
        names.insert(it.next().captured(1));
    }
    return names;
}

QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

/// The printed text of each page, as poppler reads it.
QStringList pageTexts(const QString& pdf)
{
    QStringList pages = PdfProbe::text(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

/// The lines of a page that hold text, simplified.
QStringList textLines(const QString& page)
{
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty()) {
            lines.append(line.simplified());
        }
    }
    return lines;
}

/// The document's bookmarks as poppler reads them: title and page (from 1), in order.
QList<QPair<QString, int>> bookmarks(const QString& pdf)
{
    const QString xml = QString::fromUtf8(
        runTool(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                 QStringLiteral("-q"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf}));
    QList<QPair<QString, int>> items;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<item page=\"(\\d+)\"[^>]*>([^<]*)</item>"))
            .globalMatch(xml);
    while (it.hasNext()) {
        const QRegularExpressionMatch item = it.next();
        items.append({plain(item.captured(2)), item.captured(1).toInt()});
    }
    return items;
}

/// The plain texts of the elements of that class in `markup`.
QStringList classTexts(const QString& markup, const QString& className)
{
    QStringList texts;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<span class=\"%1\">(.*?)</span>").arg(className))
            .globalMatch(markup);
    while (it.hasNext()) {
        texts.append(plain(it.next().captured(1)));
    }
    return texts;
}

/// A menu text without its accelerator: "&File" and "ファイル(&F)" read "File" and "ファイル".
QString menuText(QString text)
{
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)"));
    return text.remove(accelerator).remove(QLatin1Char('&')).trimmed();
}

/// The action a menu path such as "View > Mode > Settings" leads to in the menu bar.
QAction* menuAction(QMenuBar* bar, const QString& path)
{
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& step : path.split(QStringLiteral(" > "))) {
        found = nullptr;
        for (QAction* action : qAsConst(actions)) {
            if (!action->isSeparator() && menuText(action->text()) == step.trimmed()) {
                found = action;
                break;
            }
        }
        if (!found) {
            return nullptr;
        }
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

/// Width x height of every picture poppler finds in the PDF.
QList<QSize> embeddedPictures(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    QList<QSize> sizes;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // Two heading lines, then "page num type width height ...".
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields.at(2) == QLatin1String("image")) {
            sizes.append(QSize(fields.at(3).toInt(), fields.at(4).toInt()));
        }
    }
    return sizes;
}

}  // namespace

class TestUserManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void printed_data();
    void printed();
    void pagesAndNavigation_data();
    void pagesAndNavigation();
    void namesWhatTheWindowHas();
    void pageBreaks_data();
    void pageBreaks();
    void tableTitlesRepeat_data();
    void tableTitlesRepeat();
    void picturesNameNoTemporaryFolder();
    void picturesLogsFolder_data();
    void picturesLogsFolder();
    void helpManual_data();
    void helpManual();

private:
    /// Checks the menu paths and shortcuts of `source` against the window in its language.
    void checkNames(MainWindow& window, const QString& source);
};

void TestUserManual::initTestCase()
{
    useTestSettingsLocation();
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    // The folder the build put the program's files in, the manual among them.
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
}

void TestUserManual::printed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pictureSuffix");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "en"
                             << ""
                             << "User Manual";
    QTest::newRow("Japanese") << "jp"
                              << "_ja" << QString::fromUtf8("ユーザーマニュアル");
}

void TestUserManual::printed()
{
    QFETCH(QString, language);
    QFETCH(QString, pictureSuffix);
    QFETCH(QString, title);
    const QString source = readSource(QStringLiteral("UserManual_%1.html").arg(language));
    QVERIFY(!source.isEmpty());
    const QString pdf = kManualDir + QStringLiteral("/UserManual_%1.pdf").arg(language);

    QVERIFY2(PdfProbe::pageCount(pdf) > 10, qPrintable(pdf));
    const QString text = PdfProbe::text(pdf).simplified();
    QVERIFY(text.contains(title));
    const QStringList titles = headings(source);
    QVERIFY(titles.size() > 20);
    for (const QString& heading : titles) {
        QVERIFY2(text.contains(heading), qPrintable(heading));
    }

    // Each picture the build took for this language is in the PDF at its own size: none left
    // out, none of the other language's.
    const QList<QSize> embedded = embeddedPictures(pdf);
    const QSet<QString> names = pictureNames(source);
    QVERIFY(names.size() >= 10);
    QVERIFY(embedded.size() >= names.size());
    for (const QString& name : names) {
        const QImage picture(QStringLiteral(SKARNEL_MANUAL_PICTURES_DIR "/") + name +
                             pictureSuffix + QStringLiteral(".png"));
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QVERIFY2(embedded.contains(picture.size()), qPrintable(name));
    }
}

void TestUserManual::pagesAndNavigation_data()
{
    printed_data();
}

void TestUserManual::pagesAndNavigation()
{
    QFETCH(QString, language);
    const QString source = readSource(QStringLiteral("UserManual_%1.html").arg(language));
    const QString pdf = kManualDir + QStringLiteral("/UserManual_%1.pdf").arg(language);
    const QString title =
        plain(QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(source).captured(1));
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+") +
                                                  QRegularExpression::escape(title) +
                                                  QStringLiteral("\\s*$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));

    // Every page but the cover ends on its number.
    const QStringList pages = pageTexts(pdf);
    QCOMPARE(pages.size(), PdfProbe::pageCount(pdf));
    for (int page = 2; page <= pages.size(); ++page) {
        const QStringList lines = textLines(pages.at(page - 1));
        QVERIFY2(!lines.isEmpty() && lines.last() == QString::number(page),
                 qPrintable(QStringLiteral("page %1 ends on \"%2\"")
                                .arg(page)
                                .arg(lines.isEmpty() ? QString() : lines.last())));
    }

    // What a page's edges cut off stays out of its text: the Japanese pages held the lines
    // next to them there, unseen, so that a search found a heading a page early. A table's
    // titles, repeated where it runs on, are on both pages on purpose.
    const QStringList titleRows = tableTitleRows(source);
    for (int page = 1; page < pages.size(); ++page) {
        const QStringList lines = textLines(pages.at(page - 1));
        const QStringList next = textLines(pages.at(page));
        QVERIFY2(next.isEmpty() || titleRows.contains(next.first()) ||
                     !lines.mid(lines.size() - 4).contains(next.first()),
                 qPrintable(QStringLiteral("pages %1 and %2 both hold \"%3\"")
                                .arg(page)
                                .arg(page + 1)
                                .arg(next.value(0))));
    }

    // A bookmark for the contents and for each chapter and section, in order, each on the
    // page where its heading is printed, and that page in the contents beside its title.
    QStringList titles = headings(source);
    // The cover's title has none.
    titles.removeFirst();
    const QList<QPair<QString, int>> marks = bookmarks(pdf);
    QCOMPARE(marks.size(), titles.size());
    const QString contents = pages.value(1) + pages.value(2);
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(marks.at(i).first, titles.at(i));
        const int page = marks.at(i).second;
        QVERIFY2(page >= 2 && page <= pages.size(), qPrintable(titles.at(i)));
        QVERIFY2(pages.at(page - 1).simplified().contains(titles.at(i)), qPrintable(titles.at(i)));
        if (i > 0) {
            const QRegularExpression line(QRegularExpression::escape(titles.at(i)) +
                                              QStringLiteral("\\s+") + QString::number(page) +
                                              QStringLiteral("\\s*$"),
                                          QRegularExpression::MultilineOption);
            QVERIFY2(contents.contains(line), qPrintable(titles.at(i)));
        }
        // No heading is left at the foot of a page, away from its text.
        const QStringList lines = textLines(pages.at(page - 1));
        QVERIFY2(lines.size() < 2 || lines.at(lines.size() - 2) != titles.at(i),
                 qPrintable(titles.at(i)));
    }
    // The contents lead to the chapters: each entry's line is a link to the page its number
    // gives, which is the page of its heading (above).
    const QString links = QString::fromUtf8(
        runTool(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                 QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("2"),
                 QStringLiteral("-l"), QStringLiteral("3"), pdf}));
    QList<QPair<QString, int>> anchors;
    QRegularExpressionMatchIterator linked =
        QRegularExpression(QStringLiteral("<text [^>]*><a href=\"[^\"#]*#(\\d+)\">(.*?)</a>"))
            .globalMatch(links);
    while (linked.hasNext()) {
        const QRegularExpressionMatch link = linked.next();
        anchors.append({plain(link.captured(2)), link.captured(1).toInt()});
    }
    int numbers = 0;
    for (const auto& [text, target] : qAsConst(anchors)) {
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        if (isNumber) {
            QCOMPARE(target, number);
            ++numbers;
        }
    }
    QCOMPARE(numbers, titles.size() - 1);
    for (int i = 1; i < titles.size(); ++i) {
        const bool linkedTitle =
            std::any_of(anchors.cbegin(), anchors.cend(), [&](const QPair<QString, int>& anchor) {
                return !anchor.first.isEmpty() && titles.at(i).startsWith(anchor.first) &&
                       anchor.second == marks.at(i).second;
            });
        QVERIFY2(linkedTitle, qPrintable(titles.at(i)));
    }
    // List bullets are text, which a reader copies and searches.
    QVERIFY(PdfProbe::text(pdf).contains(QChar(0x2022)));
}

// One window for both languages, switched as the user switches it.
void TestUserManual::namesWhatTheWindowHas()
{
    clearUserSettings();
    FakePlatform platform;
    ScriptedUserDialogs boxes;
    MainWindow window(platform.services());
    window.setDialogs(&boxes);
    const std::pair<const char*, const char*> languages[] = {{"en", "actionEnglish"},
                                                             {"jp", "actionJapanese"}};
    for (const auto& [language, action] : languages) {
        window.findChild<QAction*>(QLatin1String(action))->trigger();
        checkNames(window, readSource(QStringLiteral("UserManual_%1.html").arg(language)));
        if (QTest::currentTestFailed()) {
            QFAIL(language);
        }
    }
}

void TestUserManual::checkNames(MainWindow& window, const QString& source)
{
    QVERIFY(!source.isEmpty());
    // Every menu path of the text leads to an entry of the window's menus: once the window has
    // taken the language on, which it does when the change reaches it.
    const QStringList paths = classTexts(source, QStringLiteral("menu"));
    QVERIFY(paths.size() > 30);
    QTRY_VERIFY2(menuAction(window.menuBar(), paths.first()), qPrintable(paths.first()));
    for (const QString& path : paths) {
        QVERIFY2(menuAction(window.menuBar(), path), qPrintable(path));
    }

    // Each shortcut of the tables is the key of the command the table names: the entry its
    // menu path leads to, or else an action or shortcut of the window that has that key.
    QList<QKeySequence> windowKeys;
    for (const QAction* each : window.findChildren<QAction*>()) {
        windowKeys += each->shortcuts();
    }
    for (const QShortcut* each : window.findChildren<QShortcut*>()) {
        windowKeys += each->key();
    }
    int rows = 0;
    QRegularExpressionMatchIterator tables =
        QRegularExpression(QStringLiteral("<table class=\"shortcuts\"[^>]*>(.*?)</table>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(source);
    while (tables.hasNext()) {
        QRegularExpressionMatchIterator row =
            QRegularExpression(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"))
                .globalMatch(tables.next().captured(1));
        while (row.hasNext()) {
            const QRegularExpressionMatch cells = row.next();
            const QKeySequence keys(plain(cells.captured(1)), QKeySequence::PortableText);
            QVERIFY2(!keys.isEmpty(), qPrintable(cells.captured(1)));
            const QStringList named = classTexts(cells.captured(2), QStringLiteral("menu"));
            if (named.isEmpty()) {
                QVERIFY2(windowKeys.contains(keys), qPrintable(keys.toString()));
            } else {
                const QAction* entry = menuAction(window.menuBar(), named.first());
                QVERIFY2(entry && entry->shortcuts().contains(keys),
                         qPrintable(named.first() + QStringLiteral(": ") + keys.toString()));
            }
            ++rows;
        }
    }
    QVERIFY(rows > 30);
}

void TestUserManual::pageBreaks_data()
{
    using Blocks = QVector<ManualBlock>;
    using Tops = QVector<qreal>;
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<Tops>("pageTops");
    QTest::addColumn<Tops>("headers");
    auto block = [](qreal top, qreal bottom, bool breakBefore = false, bool keep = false) {
        ManualBlock each;
        each.top = top;
        each.bottom = bottom;
        each.breakBefore = breakBefore;
        each.keepWithNext = keep;
        return each;
    };
    // A row of a table whose titles run from 10 to 30.
    auto row = [](qreal top, qreal bottom) {
        ManualBlock each;
        each.top = top;
        each.bottom = bottom;
        each.headerTop = 10;
        each.headerBottom = 30;
        return each;
    };
    // Pages of 100 pixels.
    QTest::newRow("a block that does not fit goes to the next page")
        << Blocks{block(0, 40), block(50, 90), block(95, 130)} << qreal(130) << Tops{0, 95}
        << Tops{0, 0};
    QTest::newRow("a heading goes with the block after it")
        << Blocks{block(0, 60), block(70, 85, false, true), block(90, 140)} << qreal(140)
        << Tops{0, 70} << Tops{0, 0};
    QTest::newRow("a chain of kept blocks goes whole")
        << Blocks{block(0, 50), block(55, 65, false, true), block(66, 80, false, true),
                  block(81, 120)}
        << qreal(120) << Tops{0, 55} << Tops{0, 0};
    QTest::newRow("a chapter starts a page")
        << Blocks{block(0, 20), block(30, 50, true), block(60, 80)} << qreal(80) << Tops{0, 30}
        << Tops{0, 0};
    QTest::newRow("no break inside a block that holds others (rows a cell spans)")
        << Blocks{block(0, 50), block(55, 140), block(55, 95), block(95, 140), block(140, 170)}
        << qreal(170) << Tops{0, 55, 140} << Tops{0, 0, 0};
    QTest::newRow("a block taller than a page is cut where the page ends")
        << Blocks{block(0, 250)} << qreal(250) << Tops{0, 100, 200} << Tops{0, 0, 0};
    // The rows on the next page came without the titles that say what their columns hold.
    QTest::newRow("a table that runs on repeats its titles, which take their room")
        << Blocks{block(0, 8),   block(10, 30, false, true),
                  row(30, 60),   row(60, 90),
                  row(90, 120),  row(120, 150),
                  row(150, 180), row(180, 210)}
        << qreal(210) << Tops{0, 90, 150} << Tops{0, 20, 20};
}

void TestUserManual::pageBreaks()
{
    QFETCH(QVector<ManualBlock>, blocks);
    QFETCH(qreal, height);
    QFETCH(QVector<qreal>, pageTops);
    QFETCH(QVector<qreal>, headers);
    const QVector<ManualPage> pages = paginate(blocks, height, 100);
    QVector<qreal> tops;
    QVector<qreal> titles;
    for (const ManualPage& page : pages) {
        tops.append(page.top);
        titles.append(page.headerHeight());
        QVERIFY(page.bottom - page.top + page.headerHeight() <= 100);
    }
    QCOMPARE(tops, pageTops);
    QCOMPARE(titles, headers);
    QCOMPARE(pages.last().bottom, height);
}

void TestUserManual::tableTitlesRepeat_data()
{
    printed_data();
}

// A table that ran onto the next page went on there with its rows alone: a page never starts
// with a row of a table, but with the table's titles again.
void TestUserManual::tableTitlesRepeat()
{
    QFETCH(QString, language);
    const QString source = readSource(QStringLiteral("UserManual_%1.html").arg(language));
    const QString pdf = kManualDir + QStringLiteral("/UserManual_%1.pdf").arg(language);
    // The first words of the first two cells of every row beneath a table's titles.
    QList<QPair<QString, QString>> rows;
    const QRegularExpression cell(QStringLiteral("<t([dh])[^>]*>(.*?)</t[dh]>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    const auto firstWord = [](const QString& markup) {
        return plain(markup).section(QLatin1Char(' '), 0, 0);
    };
    QRegularExpressionMatchIterator tables =
        QRegularExpression(QStringLiteral("<table[^>]*>(.*?)</table>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(source);
    int titled = 0;
    while (tables.hasNext()) {
        QRegularExpressionMatchIterator tr =
            QRegularExpression(QStringLiteral("<tr>(.*?)</tr>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .globalMatch(tables.next().captured(1));
        bool titles = false;
        for (int index = 0; tr.hasNext(); ++index) {
            QRegularExpressionMatchIterator cells = cell.globalMatch(tr.next().captured(1));
            QStringList words;
            QString kind;
            while (cells.hasNext()) {
                const QRegularExpressionMatch each = cells.next();
                kind = each.captured(1);
                words.append(firstWord(each.captured(2)));
            }
            if (index == 0) {
                titles = kind == QLatin1String("h");
                titled += titles ? 1 : 0;
            } else if (titles && words.size() >= 2 && !words.at(0).isEmpty()) {
                rows.append({words.at(0), words.at(1)});
            }
        }
    }
    QVERIFY(titled >= 10);
    const QStringList pages = pageTexts(pdf);
    QVERIFY(pages.size() > 10);
    for (int page = 2; page <= pages.size(); ++page) {
        const QStringList lines = textLines(pages.at(page - 1));
        if (lines.isEmpty()) {
            continue;
        }
        const QString first = lines.first();
        for (const auto& row : qAsConst(rows)) {
            const bool aRow = first.startsWith(row.first + QLatin1Char(' ')) &&
                              first.mid(row.first.size()).simplified().startsWith(row.second);
            QVERIFY2(
                !aRow,
                qPrintable(QStringLiteral("page %1 starts with a row: %2").arg(page).arg(first)));
        }
    }
}

// The pictures of the log panels named the log's folder in the temporary folder: what each
// picture shows in words, written beside it, names none.
void TestUserManual::picturesNameNoTemporaryFolder()
{
    const QDir pictures(QStringLiteral(SKARNEL_MANUAL_PICTURES_DIR));
    const QStringList words = pictures.entryList({QStringLiteral("*.txt")}, QDir::Files);
    QVERIFY(words.size() >= 10);
    bool logNamed = false;
    for (const QString& name : words) {
        QFile file(pictures.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(!text.contains(QDir::tempPath() + QLatin1Char('/')) &&
                     !text.contains(QLatin1String("/tmp/")),
                 qPrintable(name + QStringLiteral(": ") + text));
        logNamed = logNamed || text.contains(QLatin1String("conveyor-line-3.ubh"));
    }
    QVERIFY(logNamed);
}

void TestUserManual::picturesLogsFolder_data()
{
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("made");
    QTest::newRow("none yet") << QString() << true;
    QTest::newRow("this user's, left by an earlier run") << QStringLiteral("folder") << true;
    // A link there had the build empty the folder it led to, then record into it.
    QTest::newRow("a link to another folder") << QStringLiteral("link") << false;
    QTest::newRow("a file") << QStringLiteral("file") << false;
    if (::geteuid() == 0) {
        QTest::newRow("another user's") << QStringLiteral("foreign") << false;
    }
}

// The folder in which the manual's pictures record their log, which an earlier run or another
// user may have left in its place.
void TestUserManual::picturesLogsFolder()
{
    QFETCH(QString, found);
    QFETCH(bool, made);
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    const QString path = shared.filePath(QStringLiteral("site-logs"));
    const QString other = shared.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkdir(other));
    QFile kept(other + QStringLiteral("/data"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    if (found == QLatin1String("folder") || found == QLatin1String("foreign")) {
        QVERIFY(QDir().mkdir(path));
        QFile left(path + QStringLiteral("/conveyor-line-3.ubh"));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        if (found == QLatin1String("foreign")) {
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
    } else if (found == QLatin1String("link")) {
        QVERIFY(QFile::link(other, path));
    } else if (found == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QString error;
    QCOMPARE(makeOwnFolder(path, &error), made);
    QVERIFY(QFile::exists(other + QStringLiteral("/data")));
    if (made) {
        QVERIFY(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink());
        QVERIFY(QDir(path).isEmpty());
    } else {
        QVERIFY2(error.contains(QStringLiteral("is not a folder of this user's")),
                 qPrintable(error));
    }
}

void TestUserManual::helpManual_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("otherTitle");
    const QString english = QStringLiteral("User Manual");
    const QString japanese = QString::fromUtf8("ユーザーマニュアル");
    QTest::newRow("English") << "actionEnglish"
                             << "UserManual_en.pdf" << english << japanese;
    QTest::newRow("Japanese") << "actionJapanese"
                              << "UserManual_jp.pdf" << japanese << english;
}

void TestUserManual::helpManual()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, otherTitle);
    clearUserSettings();
    FakePlatform platform;
    ScriptedUserDialogs boxes;
    MainWindow window(platform.services());
    window.setDialogs(&boxes);
    window.findChild<QAction*>(language)->trigger();

    window.findChild<QAction*>(QStringLiteral("actionManual"))->trigger();

    const QString path = kManualDir + QLatin1Char('/') + file;
    QCOMPARE(platform.documentOpener->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(boxes.requests().isEmpty());
    // The file handed over is the manual of that language.
    const QString text = PdfProbe::text(path).simplified();
    QVERIFY(text.contains(title));
    QVERIFY(!text.contains(otherTitle));
}

QTEST_MAIN(TestUserManual)
#include "tst_usermanual.moc"
