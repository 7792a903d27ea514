#include "stepmessages.h"

#include <QRegularExpression>

QMessageBox::StandardButton StepMessages::answer(const QString& start) const
{
    const SequenceDialogs::Box* found = box(start);
    return found ? found->answer : QMessageBox::NoButton;
}

const SequenceDialogs::Box* StepMessages::box(const QString& start) const
{
    for (const SequenceDialogs::Box& each : m_boxes) {
        if (!each.isFileDialog && each.text.startsWith(start)) {
            return &each;
        }
    }
    return nullptr;
}

bool StepMessages::stopped(const QString& operation) const
{
    return mentions(operation + QStringLiteral(" stopped: "));
}

bool StepMessages::anyStopped() const
{
    return mentions(QStringLiteral(" stopped: "));
}

QString StepMessages::lineAfter(const QString& operation, const QString& label) const
{
    for (const SequenceDialogs::Box& each : m_boxes) {
        if (each.isFileDialog || !each.text.contains(operation + QStringLiteral(" stopped: "))) {
            continue;
        }
        for (const QString& line : each.text.split(QLatin1Char('\n'))) {
            if (line.startsWith(label)) {
                return line.mid(label.size()).trimmed();
            }
        }
    }
    return QString();
}

QList<int> StepMessages::areasAfter(const QString& operation, const QString& label) const
{
    return parseAreas(lineAfter(operation, label));
}

QList<int> StepMessages::partialAreasAfter(const QString& operation, const QString& label) const
{
    QList<int> partial;
    parseAreas(lineAfter(operation, label), &partial);
    return partial;
}

QStringList StepMessages::namesAfter(const QString& operation, const QString& label) const
{
    QString list = lineAfter(operation, label);
    if (list.endsWith(QLatin1Char('.'))) {
        list.chop(1);
    }
    QStringList names;
    for (QString name : list.split(QRegularExpression(QStringLiteral(",| and ")))) {
        name = name.trimmed();
        if (!name.isEmpty() && name != QLatin1String("none")) {
            names << name;
        }
    }
    return names;
}

bool StepMessages::laterPartNamed(const QString& part) const
{
    for (const SequenceDialogs::Box& each : m_boxes) {
        // A request stopped between its parts names the parts it did not come to itself.
        const bool wholeRequest =
            each.text.startsWith(QLatin1String("Writing all settings to the sensor stopped: "));
        for (const QString& line : each.text.split(QLatin1Char('\n'))) {
            if ((line.startsWith(QLatin1String("Not read either:")) ||
                 line.startsWith(QLatin1String("Not written either:")) ||
                 (wholeRequest && line.startsWith(QLatin1String("Not written:")))) &&
                line.contains(part)) {
                return true;
            }
        }
    }
    return false;
}

QList<int> StepMessages::areasToWriteAgain() const
{
    static const QRegularExpression again(
        QStringLiteral("Area (\\d+) (was written only|may have been written) in part: write it "
                       "again\\."));
    QList<int> rows;
    for (const SequenceDialogs::Box& each : m_boxes) {
        if (each.isFileDialog) {
            continue;
        }
        QRegularExpressionMatchIterator found = again.globalMatch(each.text);
        while (found.hasNext()) {
            rows << found.next().captured(1).toInt();
        }
    }
    return rows;
}

bool StepMessages::mentionsArea(int row) const
{
    for (const SequenceDialogs::Box& each : m_boxes) {
        QList<int> partial;
        const QList<int> rows = parseAreas(each.text, &partial);
        if (rows.contains(row) || partial.contains(row)) {
            return true;
        }
    }
    return false;
}

bool StepMessages::mentions(const QString& text) const
{
    for (const SequenceDialogs::Box& each : m_boxes) {
        if (!each.isFileDialog && each.text.contains(text)) {
            return true;
        }
    }
    return false;
}

QList<int> StepMessages::parseAreas(const QString& list, QList<int>* partial)
{
    static const QRegularExpression range(QStringLiteral("Areas (\\d+) to (\\d+)"));
    static const QRegularExpression single(QStringLiteral("Area (\\d+)( \\([^)]*\\))?"));
    QList<int> rows;
    QRegularExpressionMatchIterator ranges = range.globalMatch(list);
    while (ranges.hasNext()) {
        const QRegularExpressionMatch match = ranges.next();
        for (int row = match.captured(1).toInt(); row <= match.captured(2).toInt(); ++row) {
            rows << row;
        }
    }
    // Areas the sensor does not take are named in one line, by runs: "Areas 1-2, 5 (output demo)".
    static const QRegularExpression runs(
        QStringLiteral("Areas (\\d+(?:-\\d+)?(?:, \\d+(?:-\\d+)?)*)"));
    QRegularExpressionMatchIterator lists = runs.globalMatch(list);
    while (lists.hasNext()) {
        const QRegularExpressionMatch match = lists.next();
        for (const QString& run : match.captured(1).split(QStringLiteral(", "))) {
            const QStringList ends = run.split(QLatin1Char('-'));
            for (int row = ends.first().toInt(); row <= ends.last().toInt(); ++row) {
                if (!rows.contains(row)) {
                    rows << row;
                }
            }
        }
    }
    QRegularExpressionMatchIterator singles = single.globalMatch(list);
    while (singles.hasNext()) {
        const QRegularExpressionMatch match = singles.next();
        if (!match.captured(2).isEmpty()) {
            if (partial) {
                partial->append(match.captured(1).toInt());
            }
        } else {
            rows << match.captured(1).toInt();
        }
    }
    return rows;
}
