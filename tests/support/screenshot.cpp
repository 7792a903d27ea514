#include "screenshot.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QWidget>

#include "resources/skarnelresources.h"

// Layouts settle through posted events, and a longer text posts a request to each parent in
// turn (a status-bar label, then the status bar, then the window): grab what the user would see,
// not the first pass.
void settleLayouts()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
    }
    // A scan that came in the last round may have changed a text whose parents' requests are
    // still posted: they run, and nothing new comes in before the look.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QString screenshotDirectory()
{
    QString dir = qEnvironmentVariable("SKARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QDir::current().filePath(QStringLiteral("screenshots"));
    }
    QDir().mkpath(dir);
    return dir;
}

QString saveScreenshot(const QImage& image, const QString& name)
{
    const QString path = QDir(screenshotDirectory()).filePath(name + QStringLiteral(".png"));
    return image.save(path, "PNG") ? path : QString();
}

QString saveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget) {
        return QString();
    }
    if (!widget->isVisible()) {
        widget->show();
    }
    // The caller sizes the widget (a dock's width, the main window's default size).
    settleLayouts();
    return saveScreenshot(widget->grab().toImage(), name);
}

bool saveServerScreenshot(QWidget* widget, const QString& name)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget)) {
        return false;
    }
    settleLayouts();
    // The window's inside, in the root window's coordinates.
    const QRect area = widget->geometry();
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                              .toImage();
    return !screen.isNull() && !saveScreenshot(screen, name).isEmpty();
}

JapaneseCatalogue::JapaneseCatalogue()
    : m_translator(std::make_unique<QTranslator>())
    , m_qtTranslator(std::make_unique<QTranslator>())
{
    initSkarnelResources();
    if (!m_translator->load(QStringLiteral(":/translations/ja"))) {
        return;
    }
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    // The standard buttons come from Qt's own catalogue, as in the program.
    if (m_qtTranslator->load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(m_qtTranslator.get());
    }
    // Installing sends the language-change event to every widget before it returns.
    m_installed = QCoreApplication::installTranslator(m_translator.get());
    settleLayouts();
}

JapaneseCatalogue::~JapaneseCatalogue()
{
    if (!m_installed) {
        return;
    }
    QCoreApplication::removeTranslator(m_translator.get());
    QCoreApplication::removeTranslator(m_qtTranslator.get());
    QLocale::setDefault(m_previousLocale);
    settleLayouts();
}

bool withJapanese(const std::function<void()>& work)
{
    JapaneseCatalogue catalogue;
    if (!catalogue.isInstalled()) {
        return false;
    }
    work();
    return true;
}

QStringList saveScreenshots(QWidget* widget, const QString& name,
                            const std::function<void()>& prepare)
{
    QStringList paths;
    if (prepare) {
        prepare();
    }
    paths << saveScreenshot(widget, name);
    QString japanese;
    withJapanese([&] {
        if (prepare) {
            prepare();
        }
        japanese = saveScreenshot(widget, name + QStringLiteral("_ja"));
    });
    paths << japanese;
    return paths;
}

QImage pictureWhenActive(QWidget& panel, QWidget* focused)
{
    QApplication::setActiveWindow(&panel);
    if (!QTest::qWaitForWindowActive(&panel)) {
        return QImage();
    }
    focused->setFocus();
    return panel.grab().toImage();
}
