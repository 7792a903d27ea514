// The rules of the project record, fed with content texts and events as the window feeds it:
// where each section's window copy came from, what the sensor and the file hold of it, and what
// the questions, icons and Write All make of that.
#include <QHash>
#include <QtTest>

#include "app/projectrecord.h"

namespace {

using Kind = ProjectRecord::Kind;
using Origin = ProjectRecord::Origin;

/// The window's copies and the copies its marks compare them with, as the record reads them.
struct FakeWindow
{
    QHash<QString, QString> window;
    QHash<QString, QString> reference;
    ProjectRecord record;

    FakeWindow()
    {
        record.setSources([this](Kind kind, int row) { return window.value(key(kind, row)); },
                          [this](Kind kind, int row) { return reference.value(key(kind, row)); });
        record.setAreaRows(2);
        record.newProject();
    }

    static QString key(Kind kind, int row)
    {
        return kind == ProjectRecord::AreaKind       ? QStringLiteral("a%1").arg(row)
               : kind == ProjectRecord::SettingsKind ? QStringLiteral("settings")
                                                     : QStringLiteral("map");
    }
};

/// "a1" (area row 1), "settings" or "map".
bool section(const QString& name, Kind* kind, int* row)
{
    *row = -1;
    if (name == QLatin1String("settings")) {
        *kind = ProjectRecord::SettingsKind;
    } else if (name == QLatin1String("map")) {
        *kind = ProjectRecord::MapKind;
    } else if (name.startsWith(QLatin1Char('a'))) {
        *kind = ProjectRecord::AreaKind;
        bool ok = false;
        *row = name.mid(1).toInt(&ok);
        return ok;
    } else {
        return false;
    }
    return true;
}

Kind kindNamed(const QString& name)
{
    return name == QLatin1String("areas")      ? ProjectRecord::AreaKind
           : name == QLatin1String("settings") ? ProjectRecord::SettingsKind
                                               : ProjectRecord::MapKind;
}

QString originName(Origin origin)
{
    switch (origin) {
        case Origin::Defaults:
            return QStringLiteral("Defaults");
        case Origin::File:
            return QStringLiteral("File");
        case Origin::Sensor:
            return QStringLiteral("Sensor");
        case Origin::User:
            break;
    }
    return QStringLiteral("User");
}

/// Runs one step: an event of the record, or a change of a copy the record reads.
bool run(FakeWindow& w, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    const QString verb = words.value(0);
    Kind kind = ProjectRecord::AreaKind;
    int row = -1;
    const bool named = section(words.value(1), &kind, &row);
    const QString key = FakeWindow::key(kind, row);
    const QString text = words.value(2);
    if (verb == QLatin1String("edit") && named) {
        // The user's edit: no event tells of it.
        w.window[key] = text;
        w.record.areasChanged(row, row);
    } else if (verb == QLatin1String("sensorholds") && named) {
        w.reference[key] = text;
        w.record.areasChanged(row, row);
    } else if ((verb == QLatin1String("program") || verb == QLatin1String("import")) && named) {
        const std::optional<Origin> origin =
            verb == QLatin1String("import") ? std::optional<Origin>(Origin::File) : std::nullopt;
        const ProjectRecord::ProgramChange change(w.record, origin);
        w.window[key] = text;
        w.record.areasChanged(row, row);
    } else if (verb == QLatin1String("new")) {
        w.record.newProject();
    } else if (verb == QLatin1String("open")) {
        w.record.opened();
    } else if (verb == QLatin1String("openonly")) {
        // A file that holds only the sections named after the verb, opened as the window opens
        // one: inside the program's change of the copies.
        QStringList fileAreas;
        for (const QString& name : words.mid(1)) {
            Kind each = ProjectRecord::AreaKind;
            int area = -1;
            if (section(name, &each, &area) && each == ProjectRecord::AreaKind) {
                fileAreas << QStringLiteral("Area=%1").arg(area);
            }
        }
        const ProjectRecord::ProgramChange change(w.record);
        w.record.opened(fileAreas, words.contains(QStringLiteral("settings")),
                        words.contains(QStringLiteral("map")));
    } else if (verb == QLatin1String("save")) {
        w.record.saved();
    } else if (verb == QLatin1String("forget")) {
        w.record.fileForgotten();
    } else if (verb == QLatin1String("read") && named) {
        w.record.sensorRead(kind, row);
    } else if (verb == QLatin1String("written") && named) {
        // The sensor took the window's copy, which its reference copy now is.
        w.reference[key] = w.window.value(key);
        w.record.sensorWritten(kind, row);
    } else if (verb == QLatin1String("doubt") && named) {
        w.record.sensorInDoubt(kind, row);
    } else if (verb == QLatin1String("uncommitted") && named) {
        w.record.setAwaitingCommit(kind, row, true);
    } else if (verb == QLatin1String("committed") && named) {
        w.record.setAwaitingCommit(kind, row, false);
    } else if (verb == QLatin1String("take") && named) {
        w.window[key] = w.reference.value(key);
        w.record.takenFromSensor(kind, row);
    } else if (verb == QLatin1String("gone")) {
        w.record.sensorGone();
    } else if (verb == QLatin1String("cleared")) {
        w.record.doubtsCleared();
    } else if (verb == QLatin1String("clearedone") && named) {
        w.record.doubtCleared(kind, row);
    } else if (verb == QLatin1String("rows") || verb == QLatin1String("userrows")) {
        const int rows = words.value(1).toInt();
        if (verb == QLatin1String("rows")) {
            const ProjectRecord::ProgramChange change(w.record);
            w.record.setAreaRows(rows);
        } else {
            w.record.setAreaRows(rows);
        }
    } else {
        return false;
    }
    return true;
}

/// The answer of one query, as text: "origin a1", "differs a1", "unsaved a1", "known a1",
/// "sensor a1", "file a1", "window a1", "replace", "work areas", "anydiffers areas", "rows".
QString answer(const FakeWindow& w, const QString& query)
{
    const QStringList words = query.split(QLatin1Char(' '));
    const QString what = words.value(0);
    const ProjectRecord& record = w.record;
    if (what == QLatin1String("replace")) {
        return QString::number(record.mayReplaceOnConnect());
    }
    if (what == QLatin1String("rows")) {
        return QString::number(record.areaRows());
    }
    if (what == QLatin1String("work")) {
        return QString::number(record.holdsUnsavedWork(kindNamed(words.value(1))));
    }
    if (what == QLatin1String("anydiffers")) {
        return QString::number(record.anyDiffersFromSensor(kindNamed(words.value(1))));
    }
    Kind kind = ProjectRecord::AreaKind;
    int row = -1;
    if (!section(words.value(1), &kind, &row)) {
        return QStringLiteral("?");
    }
    if (what == QLatin1String("origin")) {
        return originName(record.origin(kind, row));
    }
    if (what == QLatin1String("differs")) {
        return QString::number(record.differsFromSensor(kind, row));
    }
    if (what == QLatin1String("unsaved")) {
        return QString::number(record.isUnsaved(kind, row));
    }
    if (what == QLatin1String("known")) {
        return QString::number(record.isSensorKnown(kind, row));
    }
    if (what == QLatin1String("sensor")) {
        return record.sensorCopy(kind, row);
    }
    if (what == QLatin1String("file")) {
        return record.fileCopy(kind, row);
    }
    if (what == QLatin1String("window")) {
        return record.windowCopy(kind, row);
    }
    return QStringLiteral("?");
}

}  // namespace

class TestProjectRecord : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void TestProjectRecord::rules_data()
{
    QTest::addColumn<QStringList>("steps");
    // "query=answer"
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a new project is the program's")
        << QStringList{} << QStringList{"origin a1=Defaults", "origin settings=Defaults",
                                        "replace=1",          "differs a1=0",
                                        "unsaved a1=1",       "known a1=0",
                                        "work areas=0"};
    QTest::newRow("an edit is the user's")
        << QStringList{"edit a1 X"}
        << QStringList{"origin a1=User", "origin a0=Defaults", "replace=0",         "differs a1=1",
                       "work areas=1",   "work settings=0",    "anydiffers areas=1"};
    QTest::newRow("an edit taken back is the program's again")
        << QStringList{"edit a1 X", "edit a1 "}
        << QStringList{"origin a1=Defaults", "replace=1", "differs a1=0", "work areas=0"};
    QTest::newRow("an opened project is the file's and saved")
        << QStringList{"program a1 F", "program settings G", "open"}
        << QStringList{"origin a1=File", "origin settings=File", "unsaved a1=0",
                       "file a1=F",      "file settings=G",      "replace=0",
                       "work areas=0"};
    QTest::newRow("a saved edit is the user's and saved")
        << QStringList{"edit a1 X", "save"}
        << QStringList{"origin a1=User", "unsaved a1=0", "file a1=X", "replace=0", "work areas=0"};
    // A project saved as the program made it is the user's project: asked about on connect.
    QTest::newRow("a saved new project is no longer replaced")
        << QStringList{"save"} << QStringList{"origin a1=Defaults", "replace=0"};
    QTest::newRow("an opened project kept on connect differs from the sensor")
        << QStringList{"program a1 F", "open", "sensorholds a1 S", "read a1"}
        << QStringList{"known a1=1",     "sensor a1=S",  "differs a1=1",
                       "origin a1=File", "work areas=0", "replace=0"};
    QTest::newRow("the sensor's values taken are the sensor's")
        << QStringList{"sensorholds a1 S", "read a1", "take a1"}
        << QStringList{"origin a1=Sensor", "differs a1=0", "replace=1",
                       "unsaved a1=1",     "work areas=0", "window a1=S"};
    // Taken as the program's own, a project written to one sensor was replaced by the next
    // sensor's without a question.
    QTest::newRow("what the user wrote stays the user's")
        << QStringList{"edit a1 X", "written a1"}
        << QStringList{"origin a1=User", "differs a1=0", "replace=0", "work areas=0",
                       "sensor a1=X"};
    // The link gone after the write, the sensor still holds the user's copy: nothing to lose.
    QTest::newRow("written, then the sensor gone")
        << QStringList{"edit a1 X", "written a1", "gone"} << QStringList{"work areas=0"};
    // Taken back after a write to what the window held before, it passed for unchanged.
    QTest::newRow("written, then taken back: a change")
        << QStringList{"sensorholds a1 S", "read a1",    "take a1",
                       "edit a1 X",        "written a1", "edit a1 S"}
        << QStringList{"origin a1=User", "differs a1=1", "work areas=1"};
    // A half-read area was written by the next Write All, though nobody had edited it.
    QTest::newRow("a read cut short leaves an untouched area alone")
        << QStringList{"sensorholds a1 S", "read a1", "take a1", "sensorholds a1 half", "doubt a1"}
        << QStringList{"known a1=0", "sensor a1=", "differs a1=0", "origin a1=Sensor",
                       "window a1=S"};
    QTest::newRow("a read cut short keeps the user's edit to write")
        << QStringList{"edit a1 X", "doubt a1"} << QStringList{"known a1=0", "differs a1=1"};
    QTest::newRow("a loaded area in doubt is to be written")
        << QStringList{"program a1 F", "open", "doubt a1"}
        << QStringList{"differs a1=1", "origin a1=File"};
    // A file that holds only some sections leaves the others in the window, in no file.
    QTest::newRow("an edit beside an opened file that lacks it stays the user's")
        << QStringList{"edit settings X", "edit a1 Y", "openonly a0"}
        << QStringList{"origin settings=User", "origin a1=User", "unsaved settings=1",
                       "work settings=1",      "work areas=1",   "origin a0=File",
                       "unsaved a0=0"};
    // A file saved before the window knew a sensor model holds no settings and an empty map: what
    // the model puts there later is its defaults, none of the file's.
    QTest::newRow("an opened file's empty settings and map are no one's")
        << QStringList{"program map Map=", "open", "program settings name=EMU",
                       "program map Map=01"}
        << QStringList{"origin settings=Defaults", "origin map=Defaults", "work settings=0",
                       "work map=0", "unsaved settings=1"};
    QTest::newRow("what the program made beside an opened file is the project's")
        << QStringList{"program map M", "openonly a0"}
        << QStringList{"origin map=File", "unsaved map=1", "work map=1", "replace=0"};
    // Without a sensor the reference is what the program keeps in its place: no sensor holds it.
    QTest::newRow("a reference no sensor gave keeps nothing")
        << QStringList{"edit a1 X", "sensorholds a1 X", "openonly a0"}
        << QStringList{"work areas=1", "known a1=0"};
    QTest::newRow("what the last sensor held is not lost")
        << QStringList{"sensorholds a1 S", "read a1", "take a1", "gone", "openonly a0"}
        << QStringList{"origin a1=File", "unsaved a1=1", "work areas=0"};
    QTest::newRow("the sensor gone: what it held stays the reference")
        << QStringList{"sensorholds a1 S", "read a1", "take a1", "gone"}
        << QStringList{"known a1=0", "differs a1=0", "work areas=0", "replace=1"};
    QTest::newRow("the sensor gone: an edit still differs")
        << QStringList{"sensorholds a1 S", "read a1", "take a1", "gone", "edit a1 X"}
        << QStringList{"differs a1=1", "work areas=1"};
    QTest::newRow("doubts cleared with their marks")
        << QStringList{"edit a1 X", "doubt a1", "cleared", "sensorholds a1 X"}
        << QStringList{"known a1=0", "differs a1=0"};
    QTest::newRow("one doubt cleared with its mark")
        << QStringList{"edit a0 Y", "edit a1 X",     "doubt a0",
                       "doubt a1",  "clearedone a1", "sensorholds a1 X"}
        << QStringList{"differs a1=0", "differs a0=1", "known a1=0"};
    QTest::newRow("a program change keeps a project the program's")
        << QStringList{"program a1 Y", "program settings Z"}
        << QStringList{"origin a1=Defaults", "origin settings=Defaults", "replace=1"};
    QTest::newRow("a program change keeps an edit the user's")
        << QStringList{"edit a1 X", "program a1 XY"} << QStringList{"origin a1=User"};
    QTest::newRow("an import is the file's, not saved")
        << QStringList{"program a1 F", "open", "import a1 G"}
        << QStringList{"origin a1=File", "unsaved a1=1", "file a1=F", "work areas=1", "replace=0"};
    QTest::newRow("an import that changes nothing leaves the section alone")
        << QStringList{"import a1 "} << QStringList{"origin a1=Defaults", "replace=1"};
    QTest::newRow("rows a sensor's model adds are the program's")
        << QStringList{"rows 4"} << QStringList{"rows=4", "origin a3=Defaults", "replace=1"};
    QTest::newRow("rows the user adds are the user's")
        << QStringList{"userrows 4"} << QStringList{"rows=4", "origin a3=User", "replace=0"};
    QTest::newRow("a project no longer of its file")
        << QStringList{"program a1 F", "open", "forget"}
        << QStringList{"unsaved a1=1", "file a1=", "origin a1=File", "work areas=1"};
    // The sensor reads back an area it was sent without its commit as the window's copy; it
    // does not use it, so it is no copy of the sensor's, nor does it keep the user's work.
    QTest::newRow("an area sent without its commit differs from what the sensor gave back")
        << QStringList{"edit a1 X", "sensorholds a1 X", "read a1", "uncommitted a1"}
        << QStringList{"known a1=1", "sensor a1=X", "differs a1=1", "anydiffers areas=1",
                       "work areas=1"};
    QTest::newRow("an area sent without its commit and saved is no unsaved work")
        << QStringList{"edit a1 X", "sensorholds a1 X", "read a1", "uncommitted a1", "save"}
        << QStringList{"differs a1=1", "work areas=0"};
    QTest::newRow("an area sent without its commit, taken from the sensor, is still work")
        << QStringList{"edit a1 X", "sensorholds a1 X", "read a1", "uncommitted a1", "take a1"}
        << QStringList{"origin a1=Sensor", "differs a1=1", "work areas=1"};
    QTest::newRow("a new project over an area sent without its commit holds no work")
        << QStringList{"edit a1 X", "uncommitted a1", "edit a1 "}
        << QStringList{"origin a1=Defaults", "differs a1=1", "work areas=0"};
    QTest::newRow("an area written and committed again is the sensor's")
        << QStringList{"edit a1 X", "sensorholds a1 X", "read a1", "uncommitted a1", "written a1"}
        << QStringList{"differs a1=0", "work areas=0"};
    QTest::newRow("no area row outside the table")
        << QStringList{"edit a5 X"} << QStringList{"origin a5=Defaults", "differs a5=0"};
}

void TestProjectRecord::rules()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    FakeWindow w;
    for (const QString& step : steps) {
        QVERIFY2(run(w, step), qPrintable(step));
    }
    for (const QString& line : expected) {
        const QString query = line.section(QLatin1Char('='), 0, 0);
        QCOMPARE(query + QLatin1Char('=') + answer(w, query), line);
    }
}

QTEST_GUILESS_MAIN(TestProjectRecord)
#include "tst_projectrecord.moc"
