#include "sensor/kivinformation.h"

#include <QHash>
#include <QMutexLocker>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "sensor/converter.h"

namespace {

// last - first + 1, saturated: the steps a loop over the measured range visits.
int stepSpan(int first, int last)
{
    const qint64 span = qint64(last) - qint64(first) + 1;
    return int(
        qBound<qint64>(std::numeric_limits<int>::min(), span, std::numeric_limits<int>::max()));
}

QVariant typedValueOf(const InformationItem& item)
{
    const QByteArray& text = item.value;
    switch (item.type) {
        case KivInformation::UNKNOWN_TYPE:
        case KivInformation::ASCII_STRING_TYPE:
            return text;
        case KivInformation::BINARY_TYPE:
            return text.toLongLong(nullptr, 2) != 0;
        case KivInformation::UNSIGNED_DECIMAL_TYPE:
        case KivInformation::SIGNED_DECIMAL_TYPE:
            return text.toLongLong(nullptr, 10);
        case KivInformation::UNSIGNED_HEXADECIMAL_TYPE:
            return text.toLongLong(nullptr, 16);
        case KivInformation::SIGNED_HEXADECIMAL_TYPE:
            if (text.startsWith('-')) {
                // Negated without overflow: the rest may itself carry a sign.
                return qlonglong(0ULL - qulonglong(text.mid(1).toLongLong(nullptr, 16)));
            }
            return text.toLongLong(nullptr, 16);
        default:
            return QVariant();
    }
}

// A number text as the getters read it: what is no number counts as 0. False when the text is
// a number too large for 64 bits, which the getters would also read as 0 and so hide.
bool readNumber(const QByteArray& text, int base, qint64* value)
{
    bool ok = false;
    *value = text.toLongLong(&ok, base);
    if (ok) {
        return true;
    }
    *value = 0;
    QByteArray digits = text.trimmed();
    if (digits.startsWith('-') || digits.startsWith('+')) {
        digits.remove(0, 1);
    }
    if (base == 16 && (digits.startsWith("0x") || digits.startsWith("0X"))) {
        digits.remove(0, 2);
    }
    const auto isDigit = [base](char c) {
        return base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                          : (c >= '0' && c <= '9');
    };
    return digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), isDigit);
}

// The values the tool computes with. Beyond them a table is broken or hostile: the scan
// geometry sizes arrays and loops, the ranges become ints of millimetres, and the counts
// drive the area transfer.
struct Limit
{
    const char* key;
    const char* defaultText;
    int base;
    qint64 low;
    qint64 high;
};

constexpr qint64 kMaxSteps = Converter::kMaxSteps;
// Step numbers count from 0 within a turn: a measured span never exceeds a turn.
constexpr qint64 kMaxStep = kMaxSteps - 1;
// Ranges travel as four hexadecimal digits in the region and scan formats.
constexpr qint64 kMaxRangeCount = 0xFFFF;
// Keeps the largest range, in millimetres, far inside an int.
constexpr qint64 kMaxRangeResolution = 0xFF;
// Areas are numbered with two decimal digits, regions with one hexadecimal digit.
constexpr qint64 kMaxAreas = 100;
constexpr qint64 kMaxRegions = 16;
// The area input map has a two-digit entry per input pattern; its reply must fit one line.
constexpr qint64 kMaxInputCount = 15;

constexpr Limit kLimits[] = {
    {"num_steps", "2D0", 16, 1, kMaxSteps},
    {"front_step", "10E", 16, 0, kMaxStep},
    {"first_step", "000", 16, 0, kMaxStep},
    {"last_step", "21C", 16, 0, kMaxStep},
    {"area_num_steps", "2D0", 16, 0, kMaxSteps},
    {"area_front_step", "10E", 16, 0, kMaxStep},
    {"area_first_step", "000", 16, 0, kMaxStep},
    {"area_last_step", "10E", 16, 0, kMaxStep},
    {"range_resolution", "1", 16, 1, kMaxRangeResolution},
    {"max_range", "1770", 16, 0, kMaxRangeCount},
    {"min_range", "0000", 16, 0, kMaxRangeCount},
    {"area_max_range", "0", 16, 0, kMaxRangeCount},
    {"max_areas", "32", 10, 0, kMaxAreas},
    {"max_regions", "3", 16, 0, kMaxRegions},
    {"input_count", "0", 16, 0, kMaxInputCount},
};

QString outOfRange(const char* key, const QByteArray& value)
{
    return QStringLiteral("Information entry %1 is out of range: %2")
        .arg(QLatin1String(key), QString::fromLatin1(value));
}

QString beyond(const char* key, const char* other)
{
    return QStringLiteral("Information entry %1 lies beyond %2")
        .arg(QLatin1String(key), QLatin1String(other));
}

}  // namespace

struct KivInformation::Content
{
    QVector<InformationItem> items;
    QHash<QByteArray, int> keyIndex;
    QList<QByteArray> records;
    QByteArray rawText;
    QString errorText;
    bool valid = false;

    QByteArray value(const QByteArray& key, const QByteArray& defaultValue) const
    {
        const auto it = keyIndex.constFind(key);
        return it == keyIndex.constEnd() ? defaultValue : items.at(*it).value;
    }
    int hex(const char* key, const char* defaultValue) const
    {
        return value(key, defaultValue).toInt(nullptr, 16);
    }
    int decimal(const char* key, const char* defaultValue) const
    {
        return value(key, defaultValue).toInt(nullptr, 10);
    }
    bool flagIsOne(const char* key) const { return decimal(key, "0") == 1; }
    bool flagIsSet(const char* key) const { return decimal(key, "0") > 0; }
    int rangeResolution() const { return hex("range_resolution", "1"); }
    // Range fields count in units of the range resolution.
    long millimetres(const char* key, const char* defaultValue) const
    {
        const long counts = value(key, defaultValue).toLong(nullptr, 16);
        // Wraps instead of overflowing on absurd values from the sensor.
        return long(qulonglong(counts) * qulonglong(qlonglong(rangeResolution())));
    }
    long maxRange() const { return millimetres("max_range", "1770"); }
    /// Why the table cannot be worked with, naming the entry; empty when it can.
    QString limitProblem() const;
};

QString KivInformation::Content::limitProblem() const
{
    QHash<QByteArray, qint64> numbers;
    for (const Limit& limit : kLimits) {
        const QByteArray text = value(limit.key, limit.defaultText);
        qint64 number = 0;
        if (!readNumber(text, limit.base, &number) || number < limit.low || number > limit.high) {
            return outOfRange(limit.key, text);
        }
        numbers.insert(limit.key, number);
    }
    if (numbers.value("first_step") > numbers.value("last_step")) {
        return beyond("first_step", "last_step");
    }
    if (numbers.value("min_range") > numbers.value("max_range")) {
        return beyond("min_range", "max_range");
    }
    // The area geometry is used only by sensors that have one of their own.
    if (flagIsOne("supports_variable_resolution")) {
        if (numbers.value("area_num_steps") < 1) {
            return outOfRange("area_num_steps", value("area_num_steps", "2D0"));
        }
        if (numbers.value("area_first_step") > numbers.value("area_last_step")) {
            return beyond("area_first_step", "area_last_step");
        }
    }
    return QString();
}

KivInformation::KivInformation(QObject* parent)
    : QObject(parent)
{
    auto empty = QSharedPointer<Content>::create();
    empty->errorText = QStringLiteral("No initialized");
    m_content = empty;
}

KivInformation::~KivInformation() = default;

QSharedPointer<const KivInformation::Content> KivInformation::content() const
{
    QMutexLocker locker(&m_contentMutex);
    return m_content;
}

KivInformation& KivInformation::load(const QByteArray& text)
{
    {
        QMutexLocker loadLocker(&m_loadMutex);
        auto parsed = QSharedPointer<Content>::create();
        parsed->rawText = text;
        for (const QByteArray& entry : text.split(m_entrySeparator)) {
            parsed->records.append(entry);
            // A value cannot hold ':' or '=': those split the text before it is read.
            const QList<QByteArray> keyAndValue = entry.split(m_valueSeparator);
            if (keyAndValue.size() != 2) {
                continue;
            }
            const QList<QByteArray> keyAndType = keyAndValue.at(0).split(m_typeSeparator);
            if (keyAndType.size() != 2) {
                continue;
            }
            InformationItem item;
            item.key = keyAndType.at(0);
            item.type = keyAndType.at(1).toInt(nullptr, 10);
            item.value = keyAndValue.at(1);
            const auto it = parsed->keyIndex.constFind(item.key);
            if (it == parsed->keyIndex.constEnd()) {
                parsed->keyIndex.insert(item.key, parsed->items.size());
                parsed->items.append(item);
            } else {
                // A repeated key keeps its first position and takes the later value.
                parsed->items[*it] = item;
            }
        }
        // A table the tool cannot compute with is refused as a whole, like one it cannot read:
        // its getters give their defaults and its error names the entry.
        if (!parsed->keyIndex.isEmpty()) {
            const QString problem = parsed->limitProblem();
            if (!problem.isEmpty()) {
                parsed->items.clear();
                parsed->keyIndex.clear();
                parsed->errorText = problem;
            }
        }
        parsed->valid = !parsed->keyIndex.isEmpty();
        QMutexLocker contentLocker(&m_contentMutex);
        m_content = parsed;
        m_variableArea.store(parsed->flagIsOne("supports_variable_area"));
        m_rangeResolution.store(parsed->rangeResolution());
        const QByteArray outputs = parsed->value("auxiliary_outputs", QByteArray());
        m_auxiliaryOutputCount.store(outputs.isEmpty() ? 0 : outputs.count(';') + 1);
    }
    emit updated();
    return *this;
}

bool KivInformation::isValid() const
{
    return content()->valid;
}

QString KivInformation::errorString() const
{
    return content()->errorText;
}

QList<QByteArray> KivInformation::records() const
{
    return content()->records;
}

QByteArray KivInformation::rawText() const
{
    return content()->rawText;
}

QList<QByteArray> KivInformation::keys() const
{
    QList<QByteArray> result;
    const auto c = content();
    result.reserve(c->items.size());
    for (const InformationItem& item : c->items) {
        result.append(item.key);
    }
    return result;
}

int KivInformation::size() const
{
    return content()->items.size();
}

bool KivInformation::has(const QByteArray& key) const
{
    return content()->keyIndex.contains(key);
}

int KivInformation::indexOf(const QByteArray& key) const
{
    return content()->keyIndex.value(key, -1);
}

// Out-of-range indexes give an empty item: another thread may have reloaded a shorter table
// between a caller's size() and its at().
InformationItem KivInformation::at(int index) const
{
    return content()->items.value(index);
}

QByteArray KivInformation::keyAt(int index) const
{
    return at(index).key;
}

KivInformation::ValueType KivInformation::typeAt(int index) const
{
    return ValueType(at(index).type);
}

QByteArray KivInformation::valueAt(int index) const
{
    return at(index).value;
}

QVariant KivInformation::typedValueAt(int index) const
{
    return typedValueOf(at(index));
}

QByteArray KivInformation::value(const QByteArray& key, const QByteArray& defaultValue) const
{
    return content()->value(key, defaultValue);
}

QByteArray KivInformation::getValue(const QByteArray& key, const QByteArray& defaultValue) const
{
    return value(key, defaultValue);
}

KivInformation::ValueType KivInformation::type(const QByteArray& key, ValueType defaultType) const
{
    const auto c = content();
    const auto it = c->keyIndex.constFind(key);
    return it == c->keyIndex.constEnd() ? defaultType : ValueType(c->items.at(*it).type);
}

QVariant KivInformation::typedValue(const QByteArray& key, const QVariant& defaultValue) const
{
    // One content for the lookup and the read, so that a reload in between cannot mix them.
    const auto c = content();
    const auto it = c->keyIndex.constFind(key);
    if (it == c->keyIndex.constEnd()) {
        return defaultValue;
    }
    return typedValueOf(c->items.at(*it));
}

int KivInformation::frontStep() const
{
    return content()->hex("front_step", "10E");
}

int KivInformation::totalSteps() const
{
    return content()->hex("num_steps", "2D0");
}

int KivInformation::firstStep() const
{
    return content()->hex("first_step", "000");
}

int KivInformation::lastStep() const
{
    return content()->hex("last_step", "21C");
}

int KivInformation::stepsCount() const
{
    const auto c = content();
    return stepSpan(c->hex("first_step", "000"), c->hex("last_step", "21C"));
}

int KivInformation::fieldOfView() const
{
    return content()->hex("field_of_view", "10E");
}

QByteArray KivInformation::productName() const
{
    return content()->value("product_name", "Not set");
}

QByteArray KivInformation::serialNumber() const
{
    return content()->value("serial_number", "Not set").trimmed();
}

QByteArray KivInformation::firmwareVersion() const
{
    return content()->value("firmware_version", "Not set");
}

long KivInformation::maxRange() const
{
    return content()->maxRange();
}

long KivInformation::minRange() const
{
    return content()->millimetres("min_range", "0000");
}

long KivInformation::areaMaxRange() const
{
    const auto c = content();
    const long range = c->millimetres("area_max_range", "0");
    return range > 0 ? range : c->maxRange();
}

int KivInformation::maxAreas() const
{
    return content()->decimal("max_areas", "32");
}

int KivInformation::maxRegions() const
{
    return content()->hex("max_regions", "3");
}

int KivInformation::rangeResolution() const
{
    return m_rangeResolution.load();
}

int KivInformation::motorSpeed() const
{
    return content()->decimal("motor_speed", "2400");
}

// These three take only 1 as yes; the other capabilities take any value above 0.
bool KivInformation::supportsDetached() const
{
    return content()->flagIsOne("supports_detached");
}

bool KivInformation::supportsVariableResolution() const
{
    return content()->flagIsOne("supports_variable_resolution");
}

bool KivInformation::supportsVariableArea() const
{
    return m_variableArea.load();
}

int KivInformation::areaFrontStep() const
{
    return content()->hex("area_front_step", "10E");
}

int KivInformation::areaTotalSteps() const
{
    return content()->hex("area_num_steps", "2D0");
}

int KivInformation::areaFirstStep() const
{
    return content()->hex("area_first_step", "000");
}

int KivInformation::areaLastStep() const
{
    // 270, not the scan's 540: sensors without their own area geometry never send it.
    return content()->hex("area_last_step", "10E");
}

int KivInformation::areaStepsCount() const
{
    const auto c = content();
    return stepSpan(c->hex("area_first_step", "000"), c->hex("area_last_step", "10E"));
}

QByteArray KivInformation::sensorState() const
{
    return content()->value("current_state", "unknown_state");
}

QByteArray KivInformation::sensorStatus() const
{
    return content()->value("current_status", "unknown_status");
}

QByteArray KivInformation::sdCardState() const
{
    return content()->value("sdcard_state", QByteArray());
}

QByteArray KivInformation::sdCardStatus() const
{
    return content()->value("sdcard_status", QByteArray());
}

bool KivInformation::supportsMasterSlave() const
{
    return content()->flagIsSet("supports_master_slave");
}

bool KivInformation::supportsMultipleSections() const
{
    return content()->flagIsSet("supports_multiple_sections");
}

bool KivInformation::supportAreaInputMap() const
{
    return content()->flagIsSet("supports_input_area_map");
}

bool KivInformation::supportsRetroMode() const
{
    return content()->flagIsSet("supports_retro_mode");
}

bool KivInformation::supportsRegionMinWidth() const
{
    return content()->flagIsSet("supports_region_minwidth");
}

bool KivInformation::supportsAreaCommit() const
{
    return content()->flagIsSet("supports_area_commit");
}

bool KivInformation::supportsExcluded() const
{
    return content()->flagIsSet("supports_excluded");
}

int KivInformation::maximumSlaveCount() const
{
    return content()->decimal("max_number_of_slaves", "3");
}

QByteArray KivInformation::maximumSections() const
{
    return content()->value("max_sections", QByteArray());
}

QByteArray KivInformation::auxiliaryOutputs() const
{
    return content()->value("auxiliary_outputs", QByteArray());
}

int KivInformation::auxiliaryOutputCount() const
{
    return m_auxiliaryOutputCount.load();
}

QVector<int> KivInformation::outputDemoArea() const
{
    // An absent key splits into one empty part and so gives the single area 0.
    QVector<int> areas;
    for (const QByteArray& part :
         content()->value("supports_output_demo", QByteArray()).split(';')) {
        areas.append(part.toInt(nullptr, 10));
    }
    return areas;
}

int KivInformation::inputCount() const
{
    const auto c = content();
    if (c->keyIndex.contains("input_count")) {
        return c->hex("input_count", "0");
    }
    return inputCountForAreas(c->decimal("max_areas", "32"));
}

int inputCountForAreas(int areas)
{
    if (areas <= 0) {
        return 0;
    }
    return int(std::floor(std::log(double(areas)) / std::log(2.0) + 0.5));
}

int KivInformation::hasClock() const
{
    return content()->decimal("has_clock", "-1");
}

QString capitalizeWords(const QString& text, bool byDots)
{
    if (text.isEmpty()) {
        return QString();
    }
    const QChar separator = byDots ? QLatin1Char('.') : QLatin1Char(' ');
    QStringList words = text.split(separator);
    for (QString& word : words) {
        if (!word.isEmpty()) {
            word[0] = word.at(0).toUpper();
        }
    }
    return words.join(separator);
}
