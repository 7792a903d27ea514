#include "panels/qtimespan.h"

#include <QLatin1Char>

#include "panels/panelslogging.h"

namespace {

constexpr qint64 kIntMax = 2147483647;

struct FixedUnit
{
    Qt::TimeSpanUnit unit;
    qint64 length;
};

// Largest first: each unit takes its share before the next smaller one sees the rest.
constexpr FixedUnit kFixedUnits[] = {
    {Qt::WeekUnit, 604800000}, {Qt::DayUnit, 86400000}, {Qt::HourUnit, 3600000},
    {Qt::MinuteUnit, 60000},   {Qt::SecondUnit, 1000},
};

constexpr Qt::TimeSpanUnit kAllUnits[] = {
    Qt::MillisecondUnit, Qt::SecondUnit, Qt::MinuteUnit, Qt::HourUnit,
    Qt::DayUnit,         Qt::WeekUnit,   Qt::MonthUnit,  Qt::YearUnit,
};

Qt::TimeSpanUnit unitOfLetter(QChar letter)
{
    switch (letter.unicode()) {
        case 'y':
            return Qt::YearUnit;
        case 'M':
            return Qt::MonthUnit;
        case 'w':
            return Qt::WeekUnit;
        case 'd':
            return Qt::DayUnit;
        case 'h':
            return Qt::HourUnit;
        case 'm':
            return Qt::MinuteUnit;
        case 's':
            return Qt::SecondUnit;
        case 'z':
            return Qt::MillisecondUnit;
        default:
            return Qt::TimeSpanUnit(0);
    }
}

QDateTime movedBy(const QDateTime& start, int years, int months)
{
    QDateTime moved = start;
    moved.setDate(start.date().addYears(years).addMonths(months));
    return moved;
}

// The sign goes before the zeros, so that a negative part stays readable ("-05", not "0-5").
QString padded(int value, int length)
{
    const QString digits = QString::number(qAbs(qint64(value)));
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + digits.rightJustified(length - sign.size(), QLatin1Char('0'));
}

}  // namespace

QTimeSpanPrivate::TimePartHash::TimePartHash(Qt::TimeSpanFlags units)
{
    for (Qt::TimeSpanUnit unit : kAllUnits) {
        insert(unit, units.testFlag(unit) ? new int(0) : nullptr);
    }
}

QTimeSpanPrivate::TimePartHash::~TimePartHash()
{
    for (int* slot : qAsConst(*this)) {
        delete slot;
    }
}

QVector<TimeFormatToken> QTimeSpanPrivate::parsePattern(const QString& pattern,
                                                        Qt::TimeSpanFlags* units)
{
    QVector<TimeFormatToken> tokens;
    Qt::TimeSpanFlags used;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (quoted) {
            if (c != QLatin1Char('\'')) {
                tokens.last().text.append(c);
            } else if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                tokens.last().text.append(c);
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        const Qt::TimeSpanUnit unit = unitOfLetter(c);
        if (unit != 0) {
            used |= unit;
            if (!tokens.isEmpty() && tokens.last().unit == unit) {
                ++tokens.last().length;
            } else {
                tokens.append(TimeFormatToken{unit, 1, QString()});
            }
        } else if (c == QLatin1Char('\'')) {
            quoted = true;
            tokens.append(TimeFormatToken());
        } else if (!tokens.isEmpty() && tokens.last().unit == 0) {
            tokens.last().text.append(c);
        } else {
            tokens.append(TimeFormatToken{Qt::TimeSpanUnit(0), 0, QString(c)});
        }
    }
    for (TimeFormatToken& token : tokens) {
        if (token.unit == 0) {
            token.length = token.text.size();
        }
    }
    if (units) {
        *units = used;
    }
    return tokens;
}

const QTimeSpan QTimeSpan::Second(1000);
const QTimeSpan QTimeSpan::Minute(60000);
const QTimeSpan QTimeSpan::Hour(3600000);
const QTimeSpan QTimeSpan::Day(86400000);
const QTimeSpan QTimeSpan::Week(604800000);

QTimeSpan::QTimeSpan(qint64 msecs)
    : d(new QTimeSpanPrivate)
{
    d->interval = msecs;
}

QTimeSpan::QTimeSpan(const QDateTime& reference, qint64 msecs)
    : d(new QTimeSpanPrivate)
{
    d->interval = msecs;
    d->reference = reference;
}

QTimeSpan::QTimeSpan(const QTimeSpan& other) = default;

QTimeSpan& QTimeSpan::operator=(const QTimeSpan& other) = default;

QTimeSpan::~QTimeSpan() = default;

QDateTime QTimeSpan::referencedDate() const
{
    if (!d->reference.isValid()) {
        return QDateTime();
    }
    return d->reference.addMSecs(d->interval);
}

QDateTime QTimeSpan::startDate() const
{
    return d->interval < 0 ? referencedDate() : referenceDate();
}

QDateTime QTimeSpan::endDate() const
{
    return d->interval < 0 ? referenceDate() : referencedDate();
}

bool QTimeSpan::parts(QTimeSpanPrivate::TimePartHash& parts) const
{
    const QTimeSpan span(*this);
    qint64 v = span.d->interval;
    int* const years = parts.value(Qt::YearUnit);
    int* const months = parts.value(Qt::MonthUnit);

    if (years || months) {
        if (!span.d->reference.isValid()) {
            qCWarning(lcPanels,
                      "Can not request month or year parts of a QTimeSpan without a "
                      "valid reference date.");
            return false;
        }
        const QDateTime start = span.startDate();
        const QDateTime end = span.endDate();
        const QDate from = start.date();
        const QDate to = end.date();
        int wholeYears = to.year() - from.year();
        if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day())) {
            --wholeYears;
        }
        int wholeMonths = to.month() - from.month();
        if (wholeMonths < 0) {
            wholeMonths += 12;
        }
        if (to.day() < from.day()) {
            --wholeMonths;
        }
        if (wholeMonths < 0) {
            wholeMonths += 12;
        }
        // Counted from the dates alone, a count is one too many when the end falls on the
        // start's day of the month but earlier in the day; the rest would turn negative and
        // show as negative hours. Take back one month (one year when only years are wanted).
        QDateTime newStart = movedBy(start, wholeYears, months ? wholeMonths : 0);
        if (newStart > end) {
            if (!months) {
                --wholeYears;
            } else if (--wholeMonths < 0) {
                wholeMonths += 12;
                --wholeYears;
            }
            newStart = movedBy(start, wholeYears, months ? wholeMonths : 0);
        }
        v = newStart.msecsTo(end);
        if (years) {
            *years = wholeYears;
            if (months) {
                *months = wholeMonths;
            }
        } else {
            *months = wholeMonths + 12 * wholeYears;
        }
    }

    for (const FixedUnit& fixed : kFixedUnits) {
        int* const slot = parts.value(fixed.unit);
        if (!slot) {
            continue;
        }
        // A negative rest must not wrap around either: it is just as far out of an int's range.
        if (v >= fixed.length * kIntMax || v <= -fixed.length * kIntMax) {
            qCWarning(lcPanels).noquote() << QStringLiteral("out of range %1").arg(fixed.length);
            return false;
        }
        *slot = int(v / fixed.length);
        v -= qint64(*slot) * fixed.length;
    }
    if (int* const milliseconds = parts.value(Qt::MillisecondUnit)) {
        if (v >= kIntMax || v <= -kIntMax) {
            qCWarning(lcPanels).noquote() << QStringLiteral("out of range %1").arg(1);
            return false;
        }
        *milliseconds = int(v);
    }
    return true;
}

bool QTimeSpan::parts(int* msecondsPtr, int* secondsPtr, int* minutesPtr, int* hoursPtr,
                      int* daysPtr, int* weeksPtr, int* monthsPtr, int* yearsPtr) const
{
    int* const outputs[] = {msecondsPtr, secondsPtr, minutesPtr, hoursPtr,
                            daysPtr,     weeksPtr,   monthsPtr,  yearsPtr};
    Qt::TimeSpanFlags wanted;
    for (int i = 0; i < 8; ++i) {
        if (outputs[i]) {
            wanted |= kAllUnits[i];
        }
    }
    QTimeSpanPrivate::TimePartHash hash(wanted);
    if (!parts(hash)) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (outputs[i]) {
            *outputs[i] = *hash.value(kAllUnits[i]);
        }
    }
    return true;
}

QString QTimeSpan::formatted(const QString& pattern) const
{
    Qt::TimeSpanFlags units;
    const QVector<TimeFormatToken> tokens = QTimeSpanPrivate::parsePattern(pattern, &units);
    QTimeSpanPrivate::TimePartHash hash(units);
    if (!parts(hash)) {
        return QString();
    }
    QString text;
    for (const TimeFormatToken& token : tokens) {
        text += token.unit == 0 ? token.text : padded(*hash.value(token.unit), token.length);
    }
    return text;
}

QTimeSpan operator-(const QDateTime& left, const QDateTime& right)
{
    if (!left.isValid() || !right.isValid()) {
        return QTimeSpan(right, 0);
    }
    return QTimeSpan(right, right.msecsTo(left));
}
