#ifndef RECORDCHECKS_H
#define RECORDCHECKS_H

#include <QStringList>

#include "sequencemodel.h"

class MainWindow;

/// Check (4) after every step: the window's record of the project (whose each copy is, what
/// the sensor and the file hold, whether the project may be replaced on connect) against the
/// sequence's own model, and the window's change marks, title and in-sync answer against the
/// record. Each failure reads "kind: what broke".
class RecordChecks
{
public:
    /// What the record said before a step, for the answers the step's boxes gave from it.
    struct Before
    {
        bool areasDiffered = false;
        /// What the model had of the window before the step: the items the step changed.
        Items window;
    };
    static Before before(const MainWindow& window);

    /// Compares after the model took the step's outcome.
    static QStringList run(const MainWindow& window, const SequenceModel& model,
                           const SequenceModel::Evidence& evidence, const Before& before);

private:
    static void checkAreas(const MainWindow& window, const SequenceModel& model,
                           const SequenceModel::Evidence& evidence, const Before& before,
                           QStringList* failures);
    static void checkSettingsAndMap(const MainWindow& window, const SequenceModel& model,
                                    const SequenceModel::Evidence& evidence, const Before& before,
                                    QStringList* failures);
    static void checkProject(const MainWindow& window, const SequenceModel& model,
                             const SequenceModel::Evidence& evidence, const Before& before,
                             QStringList* failures);
    /// The tool bar's change icons show what the record says of their sections.
    static void checkIcons(const MainWindow& window, const SequenceModel::Evidence& evidence,
                           QStringList* failures);
};

#endif
