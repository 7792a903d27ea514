#ifndef XLSCELL_H
#define XLSCELL_H

#include <QByteArray>
#include <QString>

/// One cell of a workbook sheet: nothing, an integer, a double, or 8-bit (Latin-1) or 16-bit
/// text. Only the field the type names is meaningful.
class XlsCell
{
public:
    enum Type : qint32
    {
        Undefined = 0,
        Integer = 1,
        Double = 2,
        String = 3,
        WideString = 4
    };

    Type type() const { return m_type; }
    qint32 integer() const { return m_integer; }
    double number() const { return m_double; }
    /// The 8-bit text, taken as Latin-1.
    const QByteArray& string() const { return m_string; }
    const QString& wideString() const { return m_wideString; }

    void setInteger(qint32 value);
    void setDouble(double value);
    /// Empty text leaves the cell undefined, and it is not written.
    void setString(const QByteArray& text);
    /// Empty text leaves the cell undefined, and it is not written.
    void setWideString(const QString& text);

private:
    Type m_type = Undefined;
    qint32 m_integer = 0;
    double m_double = 0.0;
    QByteArray m_string;
    QString m_wideString;
};

#endif
