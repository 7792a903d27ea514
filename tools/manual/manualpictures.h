#ifndef MANUALPICTURES_H
#define MANUALPICTURES_H

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "tests/app/connectingfixture.h"

class LogPlayerWidget;
class MainWindow;
class QWidget;

/// Takes the user manual's pictures with the screenshot tests' own fixtures: the program's
/// window on the shipped profiles, connected to the emulator and driven as a user drives it,
/// each picture grabbed once in English and once in Japanese.
class ManualPictures
{
public:
    /// Takes every picture into the screenshot folder; false when one could not be taken, with
    /// the reasons in `failures`.
    bool takeAll();
    QStringList failures() const { return m_failures; }

private:
    bool takeWelcome();
    bool takeConnected();
    bool takeLogs(MainWindow& window);
    /// Records `log`, then replays it.
    bool takeRecordedLog(MainWindow& window, const QString& log);
    bool takeEdition(MainWindow& window);
    /// The player with two scans of the open log marked, showing only those.
    bool takeMarks(MainWindow& window, LogPlayerWidget& player);

    /// Saves `widget` as `name` and `name`_ja; `prepare` runs before each grab.
    bool save(QWidget* widget, const QString& name, const std::function<void()>& prepare = {});
    /// Triggers the window's action of that object name, as its menu entry does.
    bool trigger(MainWindow& window, const char* action, bool checked = true);
    bool fail(const QString& reason);

    /// The user's own home, taken before the fixture gives the program a home of its own.
    const QString m_home = QDir::homePath();
    ConnectingFixture m_fixture;
    QTemporaryDir m_scratch;
    QStringList m_failures;
};

/// Runs the event loop until `condition` holds or `milliseconds` have passed; true when it held.
/// The limit is generous: the build may run beside a whole test suite, and a held condition
/// returns at once.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 60000);

#endif
