#include "framework/allowedvalues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "framework/jsonvalueconversion.h"

namespace {

const QString kValue = QStringLiteral("value");
const QString kMin = QStringLiteral("min");
const QString kMax = QStringLiteral("max");

}  // namespace

AllowedValues AllowedValues::fromJson(const QJsonValue& values)
{
    AllowedValues allowed;
    if (values.isObject()) {
        const QJsonObject object = values.toObject();
        if (object.contains(kValue)) {
            allowed.m_listed.append(jsonValueToVariant(object.value(kValue)));
        } else {
            allowed.addGenerator(object);
        }
        return allowed;
    }
    if (!values.isArray()) {
        return allowed;
    }
    // A range needs "min" and "max" in two separate elements; an element holding both only
    // sets the start.
    int start = -1;
    int end = -1;
    const QJsonArray elements = values.toArray();
    for (const QJsonValue& element : elements) {
        const QJsonObject object = element.toObject();
        if (object.isEmpty()) {
            continue;
        }
        if (object.contains(kValue)) {
            allowed.m_listed.append(jsonValueToVariant(object.value(kValue)));
        } else if (object.contains(kMin)) {
            start = object.value(kMin).toInt(-1);
        } else if (object.contains(kMax)) {
            end = object.value(kMax).toInt(-1);
        } else {
            allowed.addGenerator(object);
        }
    }
    if (allowed.isEmpty() && start >= 0 && end >= 0 && start < end) {
        allowed.m_hasRange = true;
        allowed.m_rangeStart = start;
        allowed.m_rangeEnd = end;
    }
    return allowed;
}

void AllowedValues::addGenerator(const QJsonObject& generator)
{
    const ValueGenerator sequence =
        ValueGenerator::fromJson(generator, ValueGenerator::IgnoreCoefficients);
    if (sequence.count() > 0) {
        m_generators.append({m_listed.size(), sequence});
    }
}

bool AllowedValues::isEmpty() const
{
    return m_listed.isEmpty() && m_generators.isEmpty() && !m_hasRange;
}

bool AllowedValues::integerCandidate(const QVariant& value, int* number)
{
    if (value.type() == QVariant::Double || value.userType() == QMetaType::Float) {
        const double real = value.toDouble();
        if (!std::isfinite(real) || real != std::floor(real) ||
            real < std::numeric_limits<int>::min() || real > std::numeric_limits<int>::max()) {
            return false;
        }
        *number = static_cast<int>(real);
        return true;
    }
    bool ok = false;
    const qlonglong whole = value.toLongLong(&ok);
    if (!ok || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return false;
    }
    *number = static_cast<int>(whole);
    return true;
}

bool AllowedValues::equalsInteger(const QVariant& value, int number)
{
    // The generated and the range values are integers; a value of another type counts as one
    // of them exactly when a list of integers would find it: the listed integer is compared
    // with the value converted to an integer, so " 15" and "015" are 15 but "15.0" is not.
    return QVariant(number) == value;
}

bool AllowedValues::contains(const QVariant& value) const
{
    if (m_listed.contains(value)) {
        return true;
    }
    if (m_generators.isEmpty() && !m_hasRange) {
        return false;
    }
    int number = 0;
    if (!integerCandidate(value, &number) || !equalsInteger(value, number)) {
        return false;
    }
    if (m_hasRange && number >= m_rangeStart && number <= m_rangeEnd) {
        return true;
    }
    for (const PlacedGenerator& generator : m_generators) {
        if (generator.sequence.rowOf(number) >= 0) {
            return true;
        }
    }
    return false;
}

QVariantList AllowedValues::toList(int limit) const
{
    QVariantList list;
    int listed = 0;
    for (const PlacedGenerator& generator : m_generators) {
        list.append(m_listed.mid(listed, generator.position - listed));
        listed = generator.position;
        list.append(generator.sequence.values());
    }
    list.append(m_listed.mid(listed));
    if (m_hasRange) {
        const qint64 last = qMin<qint64>(m_rangeEnd, qint64(m_rangeStart) + limit - 1);
        for (qint64 v = m_rangeStart; v <= last; ++v) {
            list.append(static_cast<int>(v));
        }
    }
    return list;
}
