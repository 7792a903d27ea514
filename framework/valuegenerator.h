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

    ValueGenerator() = default;
    /// Numbers are read as whole numbers; a key that is absent, not a number or has a fraction
    /// counts as its fallback. "offset", "multiple" and "coefficient" replace their long
    /// forms whenever they are present.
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
