#ifndef SEQUENCECHECKS_H
#define SEQUENCECHECKS_H

#include <QStringList>

#include "sequencemodel.h"

/// The checks after every step, each failure as "kind: what broke":
/// (1) the window changed only by the user's edit, an operation the user confirmed or a read
///     that says what it took;
/// (2) each sensor changed only by a write the user confirmed, as its boxes say;
/// (3) a saved file holds what the window showed when it was saved;
/// (4), the project's record, is RecordChecks'.
class SequenceChecks
{
public:
    /// Runs (1) to (3) and learns, in `model`, what the step's reads and writes showed of the
    /// sensors' content.
    static QStringList run(SequenceModel* model, const SequenceModel::Evidence& evidence,
                           const SequenceModel::Expectation& expectation);

private:
    static void checkWindow(const SequenceModel& model, const SequenceModel::Evidence& evidence,
                            const SequenceModel::Expectation& expectation, QStringList* failures);
    static void checkRegions(const SequenceModel::Evidence& evidence,
                             const SequenceModel::Expectation& expectation, QStringList* failures);
    static void checkSensors(SequenceModel* model, const SequenceModel::Evidence& evidence,
                             const SequenceModel::Expectation& expectation, QStringList* failures);
    static void checkCancel(const SequenceModel::Evidence& evidence, QStringList* failures);
    /// A connected sensor is out of its protection exactly in edition mode; one the window let
    /// go over a working link is back in it.
    static void checkProtection(const SequenceModel& model, const SequenceModel::Evidence& evidence,
                                QStringList* failures);
    static void checkSavedFile(const SequenceModel::Evidence& evidence,
                               const SequenceModel::Expectation& expectation,
                               QStringList* failures);
};

#endif
