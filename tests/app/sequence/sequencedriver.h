#ifndef SEQUENCEDRIVER_H
#define SEQUENCEDRIVER_H

#include <QList>
#include <QMap>
#include <QString>
#include <random>

#include "sequencemodel.h"

class EmulatorProcess;
class SequenceDialogs;
class SequenceWindow;

/// Performs the user's operations on the window, as a user does them (actions, shortcuts,
/// buttons and the boxes answered at random), with a slow sensor, a Cancel or a dropped link at
/// a random moment, and gathers each step's evidence.
class SequenceDriver
{
public:
    /// `emulators` by name ("A", "B"); `folder` takes the project files the sequence writes,
    /// `fixtures` holds area files of other formats to import, `scanLog` a scan log of the
    /// sensors' model recorded with a project of its own.
    SequenceDriver(SequenceWindow* window, SequenceDialogs* dialogs,
                   const QMap<QString, EmulatorProcess*>& emulators, const QString& folder,
                   const QString& fixtures, const QString& scanLog);

    /// The operations the window offers now.
    QList<SequenceModel::Operation> offered() const;
    /// Picks one of the offered operations.
    SequenceModel::Operation pick(std::mt19937* random) const;
    /// Performs `operation`; `description` says what was done, with its fault. False when the
    /// window or an emulator stopped answering.
    bool perform(SequenceModel::Operation operation, std::mt19937* random,
                 SequenceModel::Evidence* evidence, QString* description);
    /// What every emulator holds now; false when one does not answer.
    bool dumps(QMap<QString, Items>* dumps) const;
    /// The emulator the window is connected to, empty when none.
    QString connectedSensor() const;

private:
    enum Fault
    {
        NoFault,
        SlowSensor,
        CancelAtRandom,
        LinkCut
    };

    /// Whether `operation` talks to the sensor, so that a fault may strike it.
    static bool talksToSensor(SequenceModel::Operation operation);
    void run(SequenceModel::Operation operation, std::mt19937* random,
             SequenceModel::Evidence* evidence, QString* description);
    void connectTo(const QString& name);
    void selectArea(int row) const;
    int pickArea(std::mt19937* random, bool editableOnly) const;
    void editArea(std::mt19937* random, SequenceModel::Evidence* evidence, QString* description);
    void rotateAll(std::mt19937* random, QString* description);
    void editSetting(std::mt19937* random, SequenceModel::Evidence* evidence, QString* description);
    void editMap(std::mt19937* random, QString* description);
    void pasteTable(std::mt19937* random, SequenceModel::Evidence* evidence, QString* description);
    void newProject();
    /// Stops the live scan, opens the log player, opens the scan log and plays it.
    void openLog(QString* description);
    /// Closes the log player and starts the live scan again.
    void closeLog(QString* description);
    /// Marks a teaching region around the sensor and holds Teach until an outline shows.
    void teach(SequenceModel::Evidence* evidence, std::mt19937* random, QString* description);
    /// A file to open or import: one the sequence saved, a fixture, or one that is gone.
    QString pickFile(std::mt19937* random, const QStringList& suffixes) const;
    QString newFileName(const QString& suffix);
    EmulatorProcess* emulator(const QString& name) const { return m_emulators.value(name); }

    SequenceWindow* m_window;
    SequenceDialogs* m_dialogs;
    QMap<QString, EmulatorProcess*> m_emulators;
    QString m_folder;
    QString m_fixtures;
    QString m_scanLog;
    QStringList m_written;
    int m_files = 0;
};

#endif
