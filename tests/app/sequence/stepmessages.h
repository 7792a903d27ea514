#ifndef STEPMESSAGES_H
#define STEPMESSAGES_H

#include <QList>
#include <QMessageBox>
#include <QSet>
#include <QString>
#include <QStringList>

#include "sequencedialogs.h"

/// What the boxes of one step told the user and what the user answered, read the way a user
/// reads them: which operation stopped, which areas or settings a stopped transfer names as
/// done or not done, and the answer to each question.
class StepMessages
{
public:
    explicit StepMessages(const QList<SequenceDialogs::Box>& boxes)
        : m_boxes(boxes)
    {}

    const QList<SequenceDialogs::Box>& boxes() const { return m_boxes; }

    /// The answer to the first box whose text starts with `start`; NoButton when none was
    /// shown.
    QMessageBox::StandardButton answer(const QString& start) const;
    bool asked(const QString& start) const { return answer(start) != QMessageBox::NoButton; }
    /// The first box whose text starts with `start`; null when none was shown.
    const SequenceDialogs::Box* box(const QString& start) const;

    /// A box said that `operation` ("Reading the areas", "Writing the sensor settings", ...)
    /// stopped, for whatever cause.
    bool stopped(const QString& operation) const;
    /// Any box said that some operation stopped.
    bool anyStopped() const;

    /// The whole areas a stopped transfer lists after `label` ("Read from the sensor:",
    /// "Taken by the sensor:", "Not written:", ...), in the box that says `operation` stopped.
    QList<int> areasAfter(const QString& operation, const QString& label) const;
    /// The areas such a list names only in part ("Area 7 (1 to 2)").
    QList<int> partialAreasAfter(const QString& operation, const QString& label) const;
    /// The names a stopped settings transfer lists after `label`.
    QStringList namesAfter(const QString& operation, const QString& label) const;
    /// Whether the parts named after "Not read either:" or "Not written either:", or by a Write
    /// All stopped between its parts, include `part` ("the sensor settings", "the area input
    /// map").
    bool laterPartNamed(const QString& part) const;

    /// The areas a box told the user to write again, as written only in part or perhaps so.
    QList<int> areasToWriteAgain() const;
    /// Some box names area `row` ("Area 4", or a range "Areas 3 to 6" that holds it).
    bool mentionsArea(int row) const;
    /// Some box holds `text`.
    bool mentions(const QString& text) const;

    /// The areas of a list text such as "Areas 3 to 6, Area 8 and Area 10."; those given in
    /// part ("Area 7 (1 to 2)") go to `partial` when it is given.
    static QList<int> parseAreas(const QString& list, QList<int>* partial = nullptr);

private:
    /// The rest of the line that starts with `label` in the box of `operation`.
    QString lineAfter(const QString& operation, const QString& label) const;

    QList<SequenceDialogs::Box> m_boxes;
};

#endif
