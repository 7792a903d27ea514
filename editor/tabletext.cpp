#include "editor/tabletext.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <cmath>

QVector<QStringList> tableTextRows(const QString& text, int maxRows)
{
    static const QRegularExpression separators(QStringLiteral(",|\t"));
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
        QStringList fields = line.split(separators, Qt::SkipEmptyParts);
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

bool tableTextValues(const QString& text, QVector<QPointF>* rows, int* badLine)
{
    static const QRegularExpression separators(QStringLiteral(",|\t"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // A blank line of a file written on Windows still holds its carriage return.
        if (lines.at(i).trimmed().isEmpty()) {
            continue;
        }
        const QStringList fields = lines.at(i).split(separators, Qt::SkipEmptyParts);
        double x = 0.0;
        double y = 0.0;
        if (fields.size() != 2 || !toTableNumber(fields.at(0), &x) ||
            !toTableNumber(fields.at(1), &y)) {
            *badLine = i + 1;
            return false;
        }
        rows->append(QPointF(x, y));
    }
    return true;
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
