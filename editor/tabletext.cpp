#include "editor/tabletext.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <cmath>

QVector<QStringList> tableTextRows(const QString& text, int maxRows)
{
    static const QRegularExpression separators(QStringLiteral(",|\t"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QVector<QStringList> rows;
    // Only the lines that can land on a row are split, however long the text is.
    int start = 0;
    while (rows.size() < maxRows && start <= text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            end = text.size();
        }
        const QString line = text.mid(start, end - start);
        start = end + 1;
        // A blank line of a file written on Windows still holds its carriage return.
        if (line.trimmed().isEmpty()) {
            continue;
        }
        // Numbers typed with blanks between them, as many a user writes them, when the line has
        // neither a comma nor a tab.
        const bool blanksOnly =
            !line.contains(QLatin1Char(',')) && !line.contains(QLatin1Char('\t'));
        QStringList fields = line.split(blanksOnly ? blanks : separators, Qt::SkipEmptyParts);
        for (QString& field : fields) {
            field = field.trimmed();
        }
        rows.append(fields);
    }
    return rows;
}

double tableNumber(const QVariant& value)
{
    double number = 0.0;
    return toTableNumber(value, &number) ? number : 0.0;
}

bool toTableNumber(const QVariant& value, double* number)
{
    bool ok = false;
    const double read = value.type() == QVariant::String ? value.toString().trimmed().toDouble(&ok)
                                                         : value.toDouble(&ok);
    if (!ok || !std::isfinite(read)) {
        return false;
    }
    *number = read;
    return true;
}

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('\t');
}

bool hasSeparator(const QStringRef& line)
{
    for (const QChar c : line) {
        if (isSeparator(c)) {
            return true;
        }
    }
    return false;
}

/// The two numbers of a line split at commas and tabs (at blanks when it has neither), empty
/// fields dropped; false when the line holds another count of fields or a field that is no
/// finite number.
bool lineValues(const QStringRef& line, QPointF* values)
{
    const bool blanksOnly = !hasSeparator(line);
    const auto separates = [blanksOnly](QChar c) {
        return blanksOnly ? c.isSpace() : isSeparator(c);
    };
    QStringRef fields[2];
    int count = 0;
    int start = 0;
    const int size = line.size();
    for (int i = 0; i <= size; ++i) {
        if (i < size && !separates(line.at(i))) {
            continue;
        }
        if (i > start) {
            if (count == 2) {
                return false;
            }
            fields[count++] = line.mid(start, i - start);
        }
        start = i + 1;
    }
    if (count != 2) {
        return false;
    }
    bool ok[2] = {false, false};
    const double x = fields[0].trimmed().toDouble(&ok[0]);
    const double y = fields[1].trimmed().toDouble(&ok[1]);
    if (!ok[0] || !ok[1] || !std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    *values = QPointF(x, y);
    return true;
}

}  // namespace

TableTextValues readTableText(const QString& text, int maxRows)
{
    TableTextValues read;
    if (text.size() > kMaxTableTextLength) {
        read.outcome = TableTextValues::TooLong;
        return read;
    }
    // Line by line in place: the text is never split into a list of lines or fields.
    int start = 0;
    for (int line = 1; start <= text.size(); ++line) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            end = text.size();
        }
        // A blank line of a file written on Windows still holds its carriage return.
        const QStringRef content = text.midRef(start, end - start);
        start = end + 1;
        if (content.trimmed().isEmpty()) {
            continue;
        }
        ++read.rowCount;
        if (read.outcome == TableTextValues::TooManyRows) {
            continue;
        }
        if (read.rows.size() == maxRows) {
            read.outcome = TableTextValues::TooManyRows;
            continue;
        }
        QPointF values;
        if (!lineValues(content, &values)) {
            read.outcome = TableTextValues::NotTwoNumbers;
            read.badLine = line;
            return read;
        }
        read.rows.append(values);
        read.lines.append(line);
    }
    if (read.outcome == TableTextValues::TooManyRows) {
        read.rows.clear();
        read.lines.clear();
    }
    return read;
}

QString tableCellText(const QVariant& value)
{
    if (value.type() == QVariant::Double) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

QString tableText(const QAbstractItemModel& model)
{
    QStringList lines;
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    lines.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QStringList fields;
        for (int column = 1; column < columns; ++column) {
            fields.append(tableCellText(model.data(model.index(row, column), Qt::DisplayRole)));
        }
        lines.append(fields.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1Char('\n'));
}
