#ifndef TABLETEXT_H
#define TABLETEXT_H

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QAbstractItemModel;

// The plain-text form of a coordinate table, as the clipboard and CSV files carry it: one line
// per row, the two coordinates of the row separated by a comma, no header and no line feed
// after the last row.

/// The fields of the first `maxRows` lines of `text` that hold more than white space. Lines end
/// at line feeds; fields are separated by commas or tabs (by blanks in a line that has
/// neither), empty fields are dropped and the rest are trimmed, so that "300\t 400", "300,400"
/// and "300 400" read alike.
QVector<QStringList> tableTextRows(const QString& text, int maxRows);

/// A value written into a coordinate cell as a number: text that is no finite number is 0.
double tableNumber(const QVariant& value);

/// The value as a finite number; false for text that is none ("abc", "1e400").
bool toTableNumber(const QVariant& value, double* number);

/// The longest text a coordinate table reads, in characters (in bytes for a file): many times
/// what the largest table writes.
constexpr int kMaxTableTextLength = 1 << 20;

/// What a pasted or imported text gives a coordinate table.
struct TableTextValues
{
    enum Outcome
    {
        /// `rows` holds every row of the text.
        Read,
        /// The text is longer than kMaxTableTextLength; nothing of it was read.
        TooLong,
        /// Line `badLine` (counted from 1 over all lines) is not two numbers.
        NotTwoNumbers,
        /// The text holds `rowCount` rows, more than were asked for; they were counted only.
        TooManyRows
    };

    Outcome outcome = Read;
    QVector<QPointF> rows;
    /// The line of each row, counted from 1 over all lines.
    QVector<int> lines;
    int badLine = 0;
    int rowCount = 0;
};

/// Every line of `text` that holds more than white space, as its two numbers, split as
/// tableTextRows splits them (commas, tabs, or blanks alone): at most `maxRows` of them, in time
/// linear in the text.
TableTextValues readTableText(const QString& text, int maxRows);

/// A shown cell value as the text form writes it: whole numbers as they are, real numbers in
/// the shortest general notation of up to 15 significant digits.
QString tableCellText(const QVariant& value);

/// The text form of `model`: the display values of every column but the first (the labels).
QString tableText(const QAbstractItemModel& model);

#endif
