#ifndef ALLOWEDVALUES_H
#define ALLOWEDVALUES_H

#include <QJsonValue>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include "framework/valuegenerator.h"

/// The values a parameter of a description may take ("values"): listed values, generated
/// sequences and an integer range. Sequences and the range are kept as rules and checked
/// arithmetically, so that a description of a few bytes cannot ask for gigabytes of values.
class AllowedValues
{
public:
    AllowedValues() = default;
    static AllowedValues fromJson(const QJsonValue& values);

    /// No value is allowed.
    bool isEmpty() const;
    /// Whether `value` equals (variant equality) one of the allowed values.
    bool contains(const QVariant& value) const;
    /// The allowed values in description order, a range listed up to `limit` entries.
    QVariantList toList(int limit = ValueGenerator::kMaximumCount) const;

private:
    void addGenerator(const QJsonObject& generator);
    /// Whether `value` equals the integer `number` the way a list of integers would compare.
    static bool equalsInteger(const QVariant& value, int number);
    /// The integer that `value` could equal; false when it can equal none.
    static bool integerCandidate(const QVariant& value, int* number);

    /// A sequence and the number of listed values that came before it in the description.
    struct PlacedGenerator
    {
        int position = 0;
        ValueGenerator sequence;
    };

    QVariantList m_listed;
    QVector<PlacedGenerator> m_generators;
    bool m_hasRange = false;
    int m_rangeStart = 0;
    int m_rangeEnd = -1;
};

#endif
