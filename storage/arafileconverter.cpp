#include "storage/arafileconverter.h"

#include <QTextStream>
#include <QVector>
#include <algorithm>

#include "storage/arealistlimits.h"
#include "storage/importedareatext.h"

namespace {

const int kShortSection = 28;
const int kLongSection = 72;
const int kPointsPerRegion = 7;

// First line of each region's seven point lines; the labels between them are not read.
const int kShortPoints = 3;
const int kLongPoints[] = {3, 18, 33};

const int kShortValue1 = 17;
const int kShortValue2 = 19;
const int kShortKind = 21;
const int kShortHysteresis = 27;

const int kLongValue1 = 47;
const int kLongValue2 = 49;
const int kLongSectionLines = 51;
const int kLongKind = 65;
const int kLongHysteresis = 71;

// The old tool's kind codes for regions 1 and 2, in code order: straight, fan, ratio.
QString dependentKind(const QString& code)
{
    if (code == QLatin1String("0")) {
        return QStringLiteral("18");
    }
    if (code == QLatin1String("1")) {
        return QStringLiteral("17");
    }
    if (code == QLatin1String("2")) {
        return QStringLiteral("19");
    }
    return QString();
}

bool pointPair(const QString& line, QStringList* parts)
{
    *parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts->size() == 2;
}

// Short sections copy the numbers as they stand; long ones hold integers, and the section
// boundaries need the points' second numbers as values.
bool shortPoints(const QStringList& lines, int first, QString* text)
{
    QStringList points;
    for (int i = 0; i < kPointsPerRegion; ++i) {
        QStringList parts;
        if (!pointPair(lines.at(first + 2 * i), &parts)) {
            return false;
        }
        points << parts.at(0) + QLatin1Char(',') + parts.at(1);
    }
    *text = points.join(QLatin1Char('|'));
    return true;
}

bool longPoints(const QStringList& lines, int first, QString* text, QVector<int>* seconds)
{
    QStringList points;
    for (int i = 0; i < kPointsPerRegion; ++i) {
        QStringList parts;
        if (!pointPair(lines.at(first + 2 * i), &parts)) {
            return false;
        }
        const int a = parts.at(0).trimmed().toInt();
        const int b = parts.at(1).trimmed().toInt();
        points << QStringLiteral("%1,%2").arg(a).arg(b);
        if (seconds) {
            seconds->append(b);
        }
    }
    *text = points.join(QLatin1Char('|'));
    return true;
}

QString regionHead(const QString& type, int id, const QString& hysteresis)
{
    return QStringLiteral("Type=%1:Id=%2:OnDelay=0:OffDelay=0:Hysteresis=%3:Shift=0,0")
        .arg(type)
        .arg(id)
        .arg(hysteresis);
}

QString convertShort(const QStringList& lines, const QString& hysteresis)
{
    QString points;
    if (!shortPoints(lines, kShortPoints, &points)) {
        return QString();
    }
    const QString kind = dependentKind(lines.at(kShortKind));
    return regionHead(QStringLiteral("3"), 0, hysteresis) + ":Points=" + points + '\n' +
           regionHead(kind, 1, hysteresis) + ":Points=0," + lines.at(kShortValue1) + '\n' +
           regionHead(kind, 2, hysteresis) + ":Points=0," + lines.at(kShortValue2) + '\n';
}

QString convertLong(const QStringList& lines, const QString& hysteresis)
{
    QString points;
    QVector<int> values;
    if (!longPoints(lines, kLongPoints[0], &points, &values)) {
        return QString();
    }
    // The polygon's far edge is always a section boundary, besides the seven listed ones.
    values = {*std::max_element(values.cbegin(), values.cend())};
    for (int i = 0; i < kPointsPerRegion; ++i) {
        values << lines.at(kLongSectionLines + 2 * i).toInt();
    }
    std::sort(values.begin(), values.end());
    QStringList sections;
    for (int value : values) {
        if (value != 0) {
            sections << QStringLiteral("0,%1").arg(value);
        }
    }
    const bool dependentValues =
        lines.at(kLongValue1).toInt() > 0 && lines.at(kLongValue2).toInt() > 0;
    const bool sectioned = sections.size() > 1 || (sections.size() == 1 && dependentValues);
    QString text =
        regionHead(sectioned ? QStringLiteral("35") : QStringLiteral("3"), 0, hysteresis) +
        ":Sections=" + sections.join(QLatin1Char('|')) + ":Points=" + points + '\n';

    const QString code = lines.at(kLongKind);
    const QString kind = dependentKind(code);
    if (!kind.isEmpty()) {
        text += regionHead(kind, 1, hysteresis) + ":Sections=0,0:Points=0," +
                lines.at(kLongValue1) + '\n';
        text += regionHead(kind, 2, hysteresis) + ":Sections=0,0:Points=0," +
                lines.at(kLongValue2) + '\n';
    } else if (code == QLatin1String("3")) {
        for (int id = 1; id <= 2; ++id) {
            if (!longPoints(lines, kLongPoints[id], &points, nullptr)) {
                return QString();
            }
            text += regionHead(QStringLiteral("3"), id, hysteresis) +
                    ":Sections=:Points=" + points + '\n';
        }
    }
    return text;
}

}  // namespace

QString AraFileConverter::convertArea(const QStringList& lines)
{
    if (lines.size() != kShortSection && lines.size() != kLongSection) {
        return QString();
    }
    const bool isShort = lines.size() == kShortSection;
    QString number = lines.at(0);
    number.remove(QStringLiteral("[Area")).remove(QLatin1Char(']'));
    const QString flag = lines.at(isShort ? kShortHysteresis : kLongHysteresis);
    const QString hysteresis =
        flag == QLatin1String("0") ? QStringLiteral("128") : QStringLiteral("64");
    const QString regions =
        isShort ? convertShort(lines, hysteresis) : convertLong(lines, hysteresis);
    if (regions.isEmpty()) {
        return QString();
    }
    return QStringLiteral("Area=") + number + QLatin1Char('\n') + regions;
}

bool AraFileConverter::convert(QTextStream& stream, int areaCount, QString* text)
{
    QString result;
    QStringList section;
    int count = 0;
    int firstOfSection = 0;

    // Every header takes a row, so that the areas after it keep their numbers: a section that
    // cannot be read gives an empty area, and headers a section swallowed give one each.
    const auto closeSection = [&]() {
        const QString area = convertArea(section);
        int number = firstOfSection;
        if (!area.isEmpty()) {
            result += area + QLatin1Char('\n');
            ++number;
        }
        for (; number <= count; ++number) {
            result += ImportedAreaText::emptyArea(number) + QLatin1Char('\n');
        }
        section.clear();
    };

    QString line;
    while (stream.readLineInto(&line)) {
        line = line.trimmed();
        const bool inSection = !section.isEmpty();
        if (line.isEmpty()) {
            if (inSection) {
                closeSection();
            }
            continue;
        }
        if (line.toLower().startsWith(QLatin1String("[area"))) {
            ++count;
            // With area 0 before them, this many headers are more areas than a project may
            // hold: the file is refused however it goes on, without building its areas.
            if (count >= AreaListLimits::kMaxAreas) {
                return false;
            }
            if (!inSection) {
                firstOfSection = count;
            }
            section << line;
        } else if (inSection) {
            section << line;
        }
    }
    if (!section.isEmpty()) {
        closeSection();
    }
    if (count == 0) {
        return false;
    }
    *text = ImportedAreaText::complete(result, count + 1, areaCount);
    return true;
}
