#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QImage>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTranslator;
class QWidget;

/// Runs the posted events until the layouts have settled after a change of texts or sizes.
void settleLayouts();

/// Where the pictures of the screenshot tests go: $SKARNEL_SCREENSHOT_DIR (the build tree's
/// screenshots/ folder, set by the test registration), else screenshots/ in the current folder.
QString screenshotDirectory();

/// Saves an offscreen grab of `widget` as `<name>.png` in the screenshot folder; the widget is
/// shown (at the size the caller gave it) and its pending layout events run first. Returns the
/// file's path, or an empty string when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

/// `panel` as its window shows it when active with `focused` in the focus, whichever of its
/// widgets took the focus as it was shown; a null image when the window could not be activated.
QImage pictureWhenActive(QWidget& panel, QWidget* focused);

/// Saves an image already rendered by the caller.
QString saveScreenshot(const QImage& image, const QString& name);

/// On an X server (run by hand under xvfb-run with QT_QPA_PLATFORM=xcb): saves the widget's
/// window as the server drew it, grabbed from the screen, as `<name>.png`, and answers true.
/// Elsewhere nothing is saved and the answer is true as well; false when the grab failed.
bool saveServerScreenshot(QWidget* widget, const QString& name);

/// Saves `widget` twice: as `<name>.png` in the language it shows now (English) and as
/// `<name>_ja.png` with the program's Japanese catalogue installed, as a user who switches the
/// language sees it (the widgets re-translate on the language-change event). The catalogue is
/// removed again afterwards. `prepare`, when given, runs after each language is in place and
/// before the grab (to open a popup again, or to fit the size to the new texts). Returns the two
/// paths; an entry is empty when that picture could not be made.
QStringList saveScreenshots(QWidget* widget, const QString& name,
                            const std::function<void()>& prepare = {});

/// The program's Japanese catalogue installed for as long as it lives, with the default locale
/// Japanese; the widgets re-translate when it comes and goes.
class JapaneseCatalogue
{
public:
    JapaneseCatalogue();
    ~JapaneseCatalogue();
    JapaneseCatalogue(const JapaneseCatalogue&) = delete;
    JapaneseCatalogue& operator=(const JapaneseCatalogue&) = delete;

    /// False when the catalogue could not be loaded; nothing is installed then.
    bool isInstalled() const { return m_installed; }

private:
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    QLocale m_previousLocale;
    bool m_installed = false;
};

/// Runs `work` with the Japanese catalogue installed and the default locale Japanese, then
/// removes it and restores the locale; false when the catalogue could not be loaded.
bool withJapanese(const std::function<void()>& work);

#endif
