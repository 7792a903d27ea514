#ifndef QTIMESPAN_H
#define QTIMESPAN_H

#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

namespace Qt {

/// The parts a time span breaks into; weeks and smaller have fixed lengths, months and years
/// are counted on the calendar from a reference date.
enum TimeSpanUnit
{
    MillisecondUnit = 1,
    SecondUnit = 2,
    MinuteUnit = 4,
    HourUnit = 8,
    DayUnit = 16,
    WeekUnit = 32,
    MonthUnit = 64,
    YearUnit = 128
};
Q_DECLARE_FLAGS(TimeSpanFlags, TimeSpanUnit)

}  // namespace Qt

Q_DECLARE_OPERATORS_FOR_FLAGS(Qt::TimeSpanFlags)

/// One piece of a parsed pattern: a unit printed at least `length` digits wide, or (unit 0)
/// literal text.
struct TimeFormatToken
{
    Qt::TimeSpanUnit unit = Qt::TimeSpanUnit(0);
    int length = 0;
    QString text;
};

class QTimeSpanPrivate : public QSharedData
{
public:
    /// The output slots of a breakdown: an int for each requested unit, null for the others.
    class TimePartHash : public QHash<Qt::TimeSpanUnit, int*>
    {
    public:
        explicit TimePartHash(Qt::TimeSpanFlags units);
        virtual ~TimePartHash();

        // The slots are owned: a copy would free them twice.
        TimePartHash(const TimePartHash&) = delete;
        TimePartHash& operator=(const TimePartHash&) = delete;
    };

    /// Splits a pattern into tokens and collects the units it uses.
    static QVector<TimeFormatToken> parsePattern(const QString& pattern, Qt::TimeSpanFlags* units);

    /// Signed milliseconds.
    qint64 interval = 0;
    /// May be invalid: then only weeks and smaller units can be asked for.
    QDateTime reference;
};

/// A signed length of time, optionally anchored at a reference date-time, that breaks into
/// calendar and clock parts and prints them through a pattern such as "y/M/d h:m:s".
class QTimeSpan
{
public:
    explicit QTimeSpan(qint64 msecs);
    QTimeSpan(const QDateTime& reference, qint64 msecs);
    QTimeSpan(const QTimeSpan& other);
    QTimeSpan& operator=(const QTimeSpan& other);
    virtual ~QTimeSpan();

    QDateTime referenceDate() const { return d->reference; }
    /// The reference date moved by the interval; invalid without a reference.
    QDateTime referencedDate() const;
    /// The earlier of the reference date and the referenced date.
    QDateTime startDate() const;
    /// The later of the reference date and the referenced date.
    QDateTime endDate() const;

    /// Fills the requested slots, larger units first, each smaller unit taking what the larger
    /// ones left; false after a warning when months or years are asked for without a
    /// reference date or a part does not fit into an int.
    bool parts(QTimeSpanPrivate::TimePartHash& parts) const;
    /// The same for the outputs given; a null pointer is a unit not wanted.
    bool parts(int* msecondsPtr, int* secondsPtr = nullptr, int* minutesPtr = nullptr,
               int* hoursPtr = nullptr, int* daysPtr = nullptr, int* weeksPtr = nullptr,
               int* monthsPtr = nullptr, int* yearsPtr = nullptr) const;

    /// The span printed through `pattern` (y M w d h m s z, quoted text, other characters as
    /// they stand); empty when the breakdown fails.
    QString formatted(const QString& pattern) const;

    static const QTimeSpan Second;
    static const QTimeSpan Minute;
    static const QTimeSpan Hour;
    static const QTimeSpan Day;
    static const QTimeSpan Week;

private:
    QSharedDataPointer<QTimeSpanPrivate> d;
};

/// left − right, anchored at right; a zero span when either is invalid.
QTimeSpan operator-(const QDateTime& left, const QDateTime& right);

#endif
