#include "framework/valuegenerator.h"

#include <QJsonValue>
#include <cmath>
#include <limits>

#include "framework/frameworklogging.h"

namespace {

int wholeNumber(const QJsonValue& value, int fallback)
{
    if (!value.isDouble()) {
        return fallback;
    }
    const double number = value.toDouble();
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(number);
}

int wholeNumber(const QJsonObject& object, const QString& key, int fallback)
{
    return wholeNumber(object.value(key), fallback);
}

// The short key wins whenever it is present, even when its own value falls back.
int preferred(const QJsonObject& object, const QString& shortKey, int shortFallback,
              const QString& longKey, int longFallback)
{
    if (object.contains(shortKey)) {
        return wholeNumber(object, shortKey, shortFallback);
    }
    return wholeNumber(object, longKey, longFallback);
}

// The sequence is defined in signed 32-bit arithmetic; wrapping through unsigned keeps a
// description with huge numbers from overflowing, which C++ leaves undefined.
int wrapping(qint64 a, qint64 b, qint64 c)
{
    const quint32 r = static_cast<quint32>(a) * static_cast<quint32>(b) + static_cast<quint32>(c);
    return static_cast<int>(r);
}

// The inverse of an odd number modulo 2^32 (Newton's iteration doubles the correct bits).
quint32 oddInverse(quint32 odd)
{
    quint32 inverse = odd;
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - odd * inverse;
    }
    return inverse;
}

}  // namespace

int ValueGenerator::boundedCount(int count)
{
    if (count > kMaximumCount) {
        qCWarning(lcFramework) << "Generated choice list of" << count << "items cut to"
                               << kMaximumCount;
        return kMaximumCount;
    }
    return count;
}

ValueGenerator ValueGenerator::fromJson(const QJsonObject& generator, Coefficients coefficients)
{
    ValueGenerator g;
    g.m_count = boundedCount(wholeNumber(generator, QStringLiteral("items_count"), 0));
    g.m_useIndex = generator.value(QStringLiteral("use"))
                       .toString(QStringLiteral("index"))
                       .trimmed()
                       .toLower() == QLatin1String("index");
    g.m_valueOffset =
        preferred(generator, QStringLiteral("offset"), 0, QStringLiteral("value_offset"), 0);
    g.m_valueMultiple =
        preferred(generator, QStringLiteral("multiple"), 0, QStringLiteral("value_multiple"), 1);
    g.m_indexOffset = wholeNumber(generator, QStringLiteral("index_offset"), 0);
    g.m_indexMultiple = wholeNumber(generator, QStringLiteral("index_multiple"), 1);
    if (coefficients == ReadCoefficients) {
        g.m_valueCoefficient = preferred(generator, QStringLiteral("coefficient"), 0,
                                         QStringLiteral("value_coefficient"), 0);
        g.m_indexCoefficient = wholeNumber(generator, QStringLiteral("index_coefficient"), 0);
    }
    return g;
}

int ValueGenerator::indexAt(int k) const
{
    return wrapping(static_cast<qint64>(m_indexCoefficient) + k, m_indexMultiple, m_indexOffset);
}

int ValueGenerator::valueAt(int k) const
{
    return wrapping(static_cast<qint64>(m_valueCoefficient) + k, m_valueMultiple, m_valueOffset);
}

int ValueGenerator::rowOf(int number) const
{
    if (m_count <= 0) {
        return -1;
    }
    // Row k holds first + k * step modulo 2^32, so k solves k * step = number - first there.
    const quint32 first = static_cast<quint32>(at(0));
    const quint32 step = static_cast<quint32>(at(1)) - first;
    const quint32 difference = static_cast<quint32>(number) - first;
    if (step == 0) {
        return difference == 0 ? 0 : -1;
    }
    // With step = 2^t * odd, a solution exists only when 2^t divides the difference; the
    // smallest one is below 2^(32 - t) and every other one is that plus a multiple of it.
    int t = 0;
    while (((step >> t) & 1u) == 0) {
        ++t;
    }
    if ((difference & ((quint32(1) << t) - 1u)) != 0) {
        return -1;
    }
    const quint32 mask = t == 0 ? ~quint32(0) : (quint32(1) << (32 - t)) - 1u;
    const quint32 row = ((difference >> t) * oddInverse(step >> t)) & mask;
    return row < static_cast<quint32>(m_count) ? static_cast<int>(row) : -1;
}

QVariantList ValueGenerator::values() const
{
    QVariantList list;
    list.reserve(qMax(0, m_count));
    for (int k = 0; k < m_count; ++k) {
        list.append(at(k));
    }
    return list;
}
