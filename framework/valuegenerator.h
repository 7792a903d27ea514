#ifndef VALUEGENERATOR_H
#define VALUEGENERATOR_H

#include <QJsonObject>
#include <QVariantList>

/// A numeric sequence described by a generator object of a settings description
/// ("items_count", "use", offsets, multiples and coefficients).
class ValueGenerator
{
public:
    enum Coefficients
    {
        IgnoreCoefficients,
        ReadCoefficients
    };

    /// The most entries one generator yields: a longer sequence is a broken description, not
    /// a choice a user can make, and expanding it would exhaust memory.
    static constexpr int kMaximumCount = 100000;
    /// `count` cut to `kMaximumCount`, with a warning when it had to be cut.
    static int boundedCount(int count);

    ValueGenerator() = default;
    /// Numbers are read as whole numbers; a key that is absent, not a number or has a fraction
    /// counts as its fallback. "offset", "multiple" and "coefficient" replace their long
    /// forms whenever they are present. The count is bounded by `kMaximumCount`.
    static ValueGenerator fromJson(const QJsonObject& generator,
                                   Coefficients coefficients = ReadCoefficients);

    int count() const { return m_count; }
    bool usesIndex() const { return m_useIndex; }
    /// (index coefficient + k) * index multiple + index offset, in wrapping 32-bit arithmetic.
    int indexAt(int k) const;
    /// (value coefficient + k) * value multiple + value offset, in wrapping 32-bit arithmetic.
    int valueAt(int k) const;
    /// The index or the value number of row `k`, as "use" selects.
    int at(int k) const { return m_useIndex ? indexAt(k) : valueAt(k); }
    /// The first row whose number (as `at` gives it) is `number`, or -1; found arithmetically,
    /// without walking the sequence.
    int rowOf(int number) const;
    /// Every generated number as an integer variant.
    QVariantList values() const;

private:
    int m_count = 0;
    bool m_useIndex = true;
    int m_valueOffset = 0;
    int m_valueMultiple = 1;
    int m_valueCoefficient = 0;
    int m_indexOffset = 0;
    int m_indexMultiple = 1;
    int m_indexCoefficient = 0;
};

#endif
