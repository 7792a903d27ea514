#include <QtTest>

#include <time.h>

#include "panels/qtimespan.h"

namespace {

const char kNoReference[] =
    "Can not request month or year parts of a QTimeSpan without a valid reference date.";

QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

constexpr qint64 kHour = 3600000;
constexpr qint64 kIntMax = 2147483647;

}  // namespace

Q_DECLARE_METATYPE(Qt::TimeSpanFlags)

class TestQTimeSpan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatted_data();
    void formatted();
    void parsePattern_data();
    void parsePattern();
    void negativeSpanWithoutCalendarUnitsKeepsItsSign();
    void differenceOfDateTimes();
    void startIsNeverAfterEnd();
    void sharedConstants();
};

void TestQTimeSpan::initTestCase()
{
    // The calendar breakdown works in local time; a zone without daylight saving keeps the
    // expected days whole.
    qputenv("TZ", "UTC");
    tzset();
}

void TestQTimeSpan::formatted_data()
{
    QTest::addColumn<QDateTime>("reference");
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");

    const auto span = [](const char* from, const char* to) {
        return at(QLatin1String(from)).msecsTo(at(QLatin1String(to)));
    };
    const QDateTime none;
    const QDateTime jan31 = at("2020-01-31 00:00");
    const QDateTime mar15 = at("2020-03-15 10:00");
    const qint64 dhmsz = 86400000 + 2 * kHour + 3 * 60000 + 4 * 1000 + 5;

    QTest::newRow("month clamped to the end of February")
        << jan31 << span("2020-01-31 00:00", "2020-03-15 00:00") << "y/M/d"
        << "0/1/15" << QString();
    QTest::newRow("day before the start's day, one year on")
        << jan31 << span("2020-01-31 00:00", "2021-01-15 00:00") << "y/M/d"
        << "0/11/15" << QString();
    QTest::newRow("counted backwards loses the sign")
        << at("2021-01-15 00:00") << span("2021-01-15 00:00", "2020-01-31 00:00") << "y/M/d"
        << "0/11/15" << QString();
    QTest::newRow("months without reference")
        << none << 2 * kHour << "M h" << QString() << kNoReference;
    QTest::newRow("years without reference")
        << none << 2 * kHour << "y" << QString() << kNoReference;
    QTest::newRow("months after a whole year go to the days")
        << at("2020-01-10 00:00") << span("2020-01-10 00:00", "2021-04-20 00:00") << "y d"
        << "1 100" << QString();
    QTest::newRow("months without years take the years")
        << at("2020-01-10 00:00") << span("2020-01-10 00:00", "2021-04-20 00:00") << "M d"
        << "15 10" << QString();
    QTest::newRow("quoted text with a doubled quote") << none << 5 * kHour << "'It''s' h"
                                                      << "It's 5" << QString();
    QTest::newRow("unit letters in quotes are text") << none << 5 * kHour << "h 'hours'"
                                                     << "5 hours" << QString();
    QTest::newRow("unclosed quote runs to the end") << none << 5 * kHour << "h 'left: m"
                                                    << "5 left: m" << QString();
    QTest::newRow("padded to the letters") << none << 5 * kHour << "hh"
                                           << "05" << QString();
    QTest::newRow("longer numbers are not cut") << none << 100 * kHour << "h"
                                                << "100" << QString();
    QTest::newRow("zero span") << jan31 << qint64(0) << "y/M/d h:m:s"
                               << "0/0/0 0:0:0" << QString();
    QTest::newRow("a missing unit flows into the next smaller")
        << none << 86400000 + kHour + 60000 + 1000 << "h:m:s"
        << "25:1:1" << QString();
    QTest::newRow("every clock unit") << none << dhmsz << "d 'days' hh:mm:ss.zzz"
                                      << "1 days 02:03:04.005" << QString();
    QTest::newRow("weeks") << none << 15 * 86400000LL << "w d"
                           << "2 1" << QString();
    // Counted from the dates alone, the year was one too many and left -1 hour.
    QTest::newRow("end earlier in the day on the start's day")
        << mar15 << span("2020-03-15 10:00", "2021-03-15 09:00") << "y/M/d h:m:s"
        << "0/11/27 23:0:0" << QString();
    QTest::newRow("end earlier in the day, only years")
        << mar15 << span("2020-03-15 10:00", "2021-03-15 09:00") << "y h"
        << "0 8759" << QString();
    QTest::newRow("end earlier in the day, only months")
        << mar15 << span("2020-03-15 10:00", "2021-03-15 09:00") << "M d h"
        << "11 27 23" << QString();
    QTest::newRow("seconds out of range")
        << none << 1000 * kIntMax << "s" << QString() << "out of range 1000";
    QTest::newRow("milliseconds out of range")
        << none << kIntMax << "z" << QString() << "out of range 1";
    // A negative rest this large used to wrap into a positive part.
    QTest::newRow("negative seconds out of range")
        << none << -1000 * (kIntMax + 2) << "s" << QString() << "out of range 1000";
    QTest::newRow("largest seconds that fit") << none << 1000 * (kIntMax - 1) << "s"
                                              << "2147483646" << QString();
    QTest::newRow("negative hours, sign before the zeros") << none << -5 * kHour << "hhh"
                                                           << "-05" << QString();
}

void TestQTimeSpan::formatted()
{
    QFETCH(QDateTime, reference);
    QFETCH(qint64, msecs);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    const QTimeSpan span = reference.isValid() ? QTimeSpan(reference, msecs) : QTimeSpan(msecs);
    QCOMPARE(span.formatted(pattern), expected);
}

void TestQTimeSpan::parsePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("tokens");
    QTest::addColumn<Qt::TimeSpanFlags>("units");

    QTest::newRow("quoted literal joins the text after it")
        << "'It''s' hh:mm" << QStringList{"'It's '", "h2", "':'", "m2"}
        << Qt::TimeSpanFlags(Qt::HourUnit | Qt::MinuteUnit);
    QTest::newRow("letters in quotes are no units")
        << "'y M'" << QStringList{"'y M'"} << Qt::TimeSpanFlags();
    QTest::newRow("a repeated letter after text starts anew")
        << "h'x'h" << QStringList{"h1", "'x'", "h1"} << Qt::TimeSpanFlags(Qt::HourUnit);
    QTest::newRow("every letter") << "yMwdhmsz"
                                  << QStringList{"y1", "M1", "w1", "d1", "h1", "m1", "s1", "z1"}
                                  << Qt::TimeSpanFlags(0xff);
    QTest::newRow("empty quotes give empty text")
        << "''" << QStringList{"''"} << Qt::TimeSpanFlags();
}

void TestQTimeSpan::parsePattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, tokens);
    QFETCH(Qt::TimeSpanFlags, units);

    const QHash<int, QChar> letters{{Qt::YearUnit, 'y'},   {Qt::MonthUnit, 'M'},
                                    {Qt::WeekUnit, 'w'},   {Qt::DayUnit, 'd'},
                                    {Qt::HourUnit, 'h'},   {Qt::MinuteUnit, 'm'},
                                    {Qt::SecondUnit, 's'}, {Qt::MillisecondUnit, 'z'}};
    Qt::TimeSpanFlags used;
    QStringList parsed;
    for (const TimeFormatToken& token : QTimeSpanPrivate::parsePattern(pattern, &used)) {
        if (token.unit == 0) {
            QCOMPARE(token.length, token.text.size());
            parsed << QLatin1Char('\'') + token.text + QLatin1Char('\'');
        } else {
            parsed << letters.value(token.unit) + QString::number(token.length);
        }
    }
    QCOMPARE(parsed, tokens);
    QCOMPARE(used, units);
}

void TestQTimeSpan::negativeSpanWithoutCalendarUnitsKeepsItsSign()
{
    int seconds = 0;
    int milliseconds = 0;
    QVERIFY(QTimeSpan(-1500).parts(&milliseconds, &seconds));
    QCOMPARE(seconds, -1);
    QCOMPARE(milliseconds, -500);
    QCOMPARE(QTimeSpan(-1500).formatted(QStringLiteral("s.zzz")), QStringLiteral("-1.-500"));
}

void TestQTimeSpan::differenceOfDateTimes()
{
    const QDateTime sensor = at("2026-03-05 09:00");
    const QDateTime pc = sensor.addSecs(3600);

    const QTimeSpan lag = pc - sensor;
    QCOMPARE(lag.referenceDate(), sensor);
    QCOMPARE(lag.referencedDate(), pc);
    QCOMPARE(lag.formatted(QStringLiteral("h")), QStringLiteral("1"));

    const QTimeSpan unknown = QDateTime() - sensor;
    QCOMPARE(unknown.referenceDate(), sensor);
    QCOMPARE(unknown.referencedDate(), sensor);
    QVERIFY(!(pc - QDateTime()).referenceDate().isValid());
    QVERIFY(!QTimeSpan(kHour).referencedDate().isValid());
}

void TestQTimeSpan::startIsNeverAfterEnd()
{
    const QDateTime early = at("2026-03-05 09:00");
    const QDateTime late = at("2026-03-05 10:00");
    for (const QTimeSpan& span : {late - early, early - late}) {
        QCOMPARE(span.startDate(), early);
        QCOMPARE(span.endDate(), late);
    }
}

void TestQTimeSpan::sharedConstants()
{
    QCOMPARE(QTimeSpan::Second.formatted(QStringLiteral("z")), QStringLiteral("1000"));
    QCOMPARE(QTimeSpan::Minute.formatted(QStringLiteral("s")), QStringLiteral("60"));
    QCOMPARE(QTimeSpan::Hour.formatted(QStringLiteral("m")), QStringLiteral("60"));
    QCOMPARE(QTimeSpan::Day.formatted(QStringLiteral("h")), QStringLiteral("24"));
    QCOMPARE(QTimeSpan::Week.formatted(QStringLiteral("d")), QStringLiteral("7"));
    QVERIFY(!QTimeSpan::Week.referenceDate().isValid());
}

QTEST_GUILESS_MAIN(TestQTimeSpan)
#include "tst_qtimespan.moc"
