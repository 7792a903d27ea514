#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "plotareafixture.h"

namespace {

QList<ScriptedUserDialogs::Request> messages(const ScriptedUserDialogs& dialogs)
{
    QList<ScriptedUserDialogs::Request> found;
    for (const ScriptedUserDialogs::Request& request : dialogs.requests()) {
        if (!request.isFileDialog) {
            found.append(request);
        }
    }
    return found;
}

}  // namespace

/// The screenshot button: a picture of the whole view, saved where the user says, through
/// the dialog seam.
class TestPlotScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cancelledDialogChangesNothing();
    void saved_data();
    void saved();
    void failedSaveIsReported_data();
    void failedSaveIsReported();

private:
    QString m_startDirectory;
    QTemporaryDir m_folder;
};

void TestPlotScreenshot::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QVERIFY(m_folder.isValid());
    m_startDirectory = QDir::currentPath();
}

void TestPlotScreenshot::init()
{
    QVERIFY(QDir::setCurrent(m_startDirectory));
}

void TestPlotScreenshot::cleanup()
{
    QDir::setCurrent(m_startDirectory);
}

void TestPlotScreenshot::cancelledDialogChangesNothing()
{
    PlotArea plot;
    QVERIFY(QDir::setCurrent(m_folder.path()));
    const QString before = QDir::currentPath();

    plot.child<QToolButton>("screenshotButton")->click();

    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(plot.dialogs.requests().size(), 1);
    const ScriptedUserDialogs::Request asked = plot.dialogs.requests().first();
    QVERIFY(asked.isFileDialog);
    QCOMPARE(asked.mode, UserDialogs::SaveFile);
    QCOMPARE(asked.title, QStringLiteral("Save Sensor Data"));
    QCOMPARE(asked.filter, QStringLiteral("Image file (*.png)"));
    QCOMPARE(asked.saveNameRule, UserDialogs::AppendFilterSuffix);
    // The current folder and a name from the date and time to the millisecond.
    const QRegularExpression proposed(
        QStringLiteral("^%1/\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{3}\\.png$")
            .arg(QRegularExpression::escape(before)));
    QVERIFY2(proposed.match(asked.directory).hasMatch(), qPrintable(asked.directory));
    QVERIFY(QDir(before).entryList(QDir::Files).isEmpty());
}

void TestPlotScreenshot::saved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("with the suffix") << "with/shot.png"
                                     << "with/shot.png";
    QTest::newRow("without a suffix") << "without/shot"
                                      << "without/shot.png";
    QTest::newRow("a dot in the folder name only") << "in.folder/shot"
                                                   << "in.folder/shot.png";
}

void TestPlotScreenshot::saved()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);

    PlotArea plot;
    plot.panel.setSensorRotation(30);
    const QString typedPath = m_folder.filePath(typed);
    const QString writtenPath = m_folder.filePath(written);
    QVERIFY(QDir().mkpath(QFileInfo(writtenPath).path()));
    plot.dialogs.answerFileName(typedPath);

    plot.child<QToolButton>("screenshotButton")->click();

    QVERIFY(messages(plot.dialogs).isEmpty());
    QImageReader reader(writtenPath);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage picture = reader.read();
    QCOMPARE(picture.size(), plot.view().size() * plot.view().devicePixelRatioF());
    if (typed != written) {
        QVERIFY(!QFile::exists(typedPath));
    }
    // The next screenshot proposes the same folder.
    QCOMPARE(QDir::currentPath(), QFileInfo(writtenPath).absolutePath());
}

void TestPlotScreenshot::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("a folder that is a file") << "plain-file/shot.png";
    QTest::newRow("a suffix no image writer knows") << "shot.unknownformat";
}

void TestPlotScreenshot::failedSaveIsReported()
{
    QFETCH(QString, typed);

    PlotArea plot;
    QFile blocker(m_folder.filePath(QStringLiteral("plain-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString typedPath = m_folder.filePath(typed);
    plot.dialogs.answerFileName(typedPath);

    plot.child<QToolButton>("screenshotButton")->click();

    QVERIFY(!QFile::exists(typedPath));
    const QList<ScriptedUserDialogs::Request> shown = messages(plot.dialogs);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, UserDialogs::Critical);
    QCOMPARE(shown.first().title, QStringLiteral("Skarnel"));
    QVERIFY2(shown.first().text.contains(QDir::toNativeSeparators(typedPath)),
             qPrintable(shown.first().text));
}

QTEST_MAIN(TestPlotScreenshot)
#include "tst_plotscreenshot.moc"
