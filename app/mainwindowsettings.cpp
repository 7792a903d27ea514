#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "platform/userconfiglocation.h"
#include "ui_mainwindow.h"

// The user's choices that outlive the program: the window's own keys in the user settings file
// and the interface language. Every access opens the file afresh, so that the keys other
// windows and dialogs write in between survive.

namespace {

const QString kGeometryKey = QStringLiteral("MainWindowGeometry");
const QString kStateKey = QStringLiteral("MainWindowState");
const QString kZoomKey = QStringLiteral("PlotterZoomLevel");
const QString kSerialKey = QStringLiteral("SerialConnectionDefault");
const QString kCurrentPathKey = QStringLiteral("CurrentPath");
const QString kRotationKey = QStringLiteral("SensorRotation");
const QString kFlippedKey = QStringLiteral("SensorFlipped");
const QString kOpacityKey = QStringLiteral("AreaOpacity");
const QString kLanguageKey = QStringLiteral("currentLanguage");

// The language part of a locale name: "ja_JP" gives "ja"; a name without "_" gives nothing.
QString languageOf(const QString& localeName)
{
    return localeName.left(qMax(0, localeName.lastIndexOf(QLatin1Char('_'))));
}

}  // namespace

void MainWindow::saveSettings()
{
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState(0));
    if (plotter) {
        settings.setValue(kZoomKey, plotter->zoomLevel());
    }
    settings.setValue(kSerialKey, ui->actionSerial_connection->isChecked());
    settings.setValue(kCurrentPathKey, QDir::currentPath());
    if (plotter) {
        settings.setValue(kRotationKey, plotter->sensorRotation());
        settings.setValue(kFlippedKey, plotter->isSensorFlipped());
    }
    settings.setValue(kOpacityKey, measurementPlotWidget.areaOpacity());
    welcomeDialog.saveSettings(&settings);
}

void MainWindow::restoreSettings()
{
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    // The constructor fits the window to its screen afterwards, once the docks that start hidden
    // no longer count: a geometry saved on a larger screen would not fit this one.
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray(), 0);
    if (plotter) {
        plotter->setZoomLevel(settings.value(kZoomKey, 50).toInt());
    }
    const bool serial = settings.value(kSerialKey, true).toBool();
    ui->actionSerial_connection->setChecked(serial);
    ui->actionEthernet_connection->setChecked(!serial);
    QDir::setCurrent(settings.value(kCurrentPathKey, QDir::currentPath()).toString());
    const int opacity = settings.value(kOpacityKey, 0).toInt();
    if (plotter) {
        plotter->setSensorRotation(settings.value(kRotationKey, 0.0).toDouble());
        plotter->setSensorFlipped(settings.value(kFlippedKey, false).toBool());
        plotter->setAreaOpacity(opacity);
    }
    measurementPlotWidget.setAreaOpacity(opacity);
    welcomeDialog.restoreSettings(&settings);
}

void MainWindow::initLanguage()
{
    auto* group = new QActionGroup(ui->menuLanguage);
    group->setExclusive(true);
    group->addAction(ui->actionEnglish);
    group->addAction(ui->actionJapanese);
    connect(ui->actionEnglish, &QAction::toggled, this, &MainWindow::actionEnglishToggled);
    connect(ui->actionJapanese, &QAction::toggled, this, &MainWindow::actionJapaneseToggled);

    QString code;
    {
        const QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
        code = languageOf(settings.value(kLanguageKey, QLocale::system().name()).toString());
    }
    if (code != QLatin1String("en") && code != QLatin1String("ja")) {
        code = QStringLiteral("en");
    }
    // Checking the action installs the catalogue and stores the choice through its slot.
    if (loadTranslation(code)) {
        (code == QLatin1String("ja") ? ui->actionJapanese : ui->actionEnglish)->setChecked(true);
    }
}

void MainWindow::actionEnglishToggled(bool state)
{
    if (state) {
        switchLanguage(QStringLiteral("en"), QStringLiteral("en_US"));
    }
}

void MainWindow::actionJapaneseToggled(bool state)
{
    if (state) {
        switchLanguage(QStringLiteral("ja"), QStringLiteral("ja_JP"));
    }
}

// Installing the translator makes every widget re-translate itself; a catalogue that does not
// load leaves the texts untranslated (English) and the stored choice as it was.
void MainWindow::switchLanguage(const QString& code, const QString& storedName)
{
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&qtTranslator);
    if (loadTranslation(code)) {
        // Qt's own texts (the standard buttons of every message box) follow the interface;
        // without their catalogue they stay English, which is all that is lost.
        if (qtTranslator.load(QStringLiteral("qtbase_") + code,
                              QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&qtTranslator);
        }
        QCoreApplication::installTranslator(&translator);
        if (translator.isEmpty()) {
            // English is the source language and its catalogue holds no text, and Qt announces
            // no empty catalogue: the widgets that take their language from the locale (the
            // settings pages) would keep the system's, which may be none at all.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        }
        // Every start applies the stored choice again: rewriting the same value would cost
        // each start a synchronous write of the whole settings file before the window shows.
        QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
        if (settings.value(kLanguageKey).toString() != storedName) {
            settings.setValue(kLanguageKey, storedName);
        }
    }
}

// A catalogue beside the program overrides the one built in, so that a corrected translation
// can be dropped in without a new build.
bool MainWindow::loadTranslation(const QString& code)
{
    const bool loaded = translator.load(code, applicationDirectory() + QStringLiteral("/i18n")) ||
                        translator.load(code, QStringLiteral(":/translations"));
    QLocale::setDefault(QLocale(code));
    return loaded;
}

QString MainWindow::translatedText(QWidget* widget, int index, const QJsonObject& object,
                                   const QString& key, const QString& defaultText)
{
    if (!object.contains(key)) {
        return defaultText;
    }
    const QString language = languageOf(QLocale().name());
    return translationSupport->translatableText(widget, index, object, key, language);
}
