#ifndef SCRIPTVALUE_H
#define SCRIPTVALUE_H

#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <cmath>
#include <limits>
#include <memory>

class ScriptValue;

/// What a script engine holds for a value it made: a function, an object, a result. The
/// engine's library, loaded on the first script, implements it; this header is all the program
/// and that library share, so it stays free of the engine's types and of code outside it.
class ScriptValueData
{
public:
    virtual ~ScriptValueData() = default;
    virtual bool isUndefined() const = 0;
    virtual bool isCallable() const = 0;
    virtual bool isError() const = 0;
    virtual bool isNumber() const = 0;
    virtual QString toString() const = 0;
    virtual bool toBool() const = 0;
    virtual double toNumber() const = 0;
    virtual QVariant toVariant() const = 0;
    /// Calls the value as a function without a this-object; undefined when it is none.
    virtual ScriptValue call(const QList<ScriptValue>& arguments) const = 0;
};

/// A value handed to or taken from the profiles' scripts. Made in C++ from a number, a flag or
/// a text it needs no engine, so that the panels holding script values do not load one before a
/// script runs; default-made it is undefined. Converted as the scripts see them.
class ScriptValue
{
public:
    ScriptValue() = default;
    explicit ScriptValue(int value)
        : m_plain(value)
    {}
    explicit ScriptValue(double value)
        : m_plain(value)
    {}
    explicit ScriptValue(bool value)
        : m_plain(value)
    {}
    explicit ScriptValue(const QString& value)
        : m_plain(value)
    {}
    // A literal would otherwise become a flag.
    explicit ScriptValue(const char*) = delete;
    /// A value an engine made.
    explicit ScriptValue(std::shared_ptr<const ScriptValueData> data)
        : m_data(std::move(data))
    {}

    bool isUndefined() const { return m_data ? m_data->isUndefined() : !m_plain.isValid(); }
    bool isCallable() const { return m_data && m_data->isCallable(); }
    bool isError() const { return m_data && m_data->isError(); }
    bool isNumber() const
    {
        return m_data ? m_data->isNumber()
                      : m_plain.userType() == QMetaType::Int ||
                            m_plain.userType() == QMetaType::Double;
    }
    QString toString() const;
    bool toBool() const;
    double toNumber() const;
    /// The number cut to a whole one; 0 for what is not a finite number.
    int toInt() const
    {
        const double number = toNumber();
        if (!std::isfinite(number)) {
            return 0;
        }
        return static_cast<int>(static_cast<qint64>(std::trunc(number)));
    }
    QVariant toVariant() const { return m_data ? m_data->toVariant() : m_plain; }
    /// Calls the value as a function; undefined for a value that is none.
    ScriptValue call(const QList<ScriptValue>& arguments) const
    {
        return m_data ? m_data->call(arguments) : ScriptValue();
    }

    /// The engine's own value; null for a value made in C++.
    const ScriptValueData* data() const { return m_data.get(); }
    /// The value made in C++: an int, a double, a bool, a text, or invalid for undefined.
    const QVariant& plain() const { return m_plain; }

private:
    static QString numberText(double number)
    {
        if (std::isnan(number)) {
            return QStringLiteral("NaN");
        }
        if (std::isinf(number)) {
            return number > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        }
        if (number == 0) {
            return QStringLiteral("0");
        }
        // As a script writes numbers: in full from a millionth up to 1e21, else with an
        // exponent without leading zeros.
        const double size = std::fabs(number);
        if (size >= 1e-6 && size < 1e21) {
            return QString::number(number, 'f', QLocale::FloatingPointShortest);
        }
        QString text = QString::number(number, 'e', QLocale::FloatingPointShortest);
        const int exponent = text.indexOf(QLatin1Char('e')) + 2;
        while (exponent < text.size() - 1 && text.at(exponent) == QLatin1Char('0')) {
            text.remove(exponent, 1);
        }
        return text;
    }

    QVariant m_plain;
    std::shared_ptr<const ScriptValueData> m_data;
};

inline QString ScriptValue::toString() const
{
    if (m_data) {
        return m_data->toString();
    }
    switch (m_plain.userType()) {
        case QMetaType::Bool:
            return m_plain.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::Int:
            return QString::number(m_plain.toInt());
        case QMetaType::Double:
            return numberText(m_plain.toDouble());
        case QMetaType::QString:
            return m_plain.toString();
        default:
            return QStringLiteral("undefined");
    }
}

inline bool ScriptValue::toBool() const
{
    if (m_data) {
        return m_data->toBool();
    }
    switch (m_plain.userType()) {
        case QMetaType::Bool:
            return m_plain.toBool();
        case QMetaType::Int:
            return m_plain.toInt() != 0;
        case QMetaType::Double: {
            const double number = m_plain.toDouble();
            return number != 0 && !std::isnan(number);
        }
        case QMetaType::QString:
            return !m_plain.toString().isEmpty();
        default:
            return false;
    }
}

inline double ScriptValue::toNumber() const
{
    if (m_data) {
        return m_data->toNumber();
    }
    switch (m_plain.userType()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::Double:
            return m_plain.toDouble();
        case QMetaType::QString: {
            const QString text = m_plain.toString().trimmed();
            if (text.isEmpty()) {
                return 0;
            }
            bool ok = false;
            const double number = text.startsWith(QLatin1String("0x"))
                                      ? static_cast<double>(text.toLongLong(&ok, 0))
                                      : text.toDouble(&ok);
            return ok ? number : std::numeric_limits<double>::quiet_NaN();
        }
        default:
            return std::numeric_limits<double>::quiet_NaN();
    }
}

#endif
