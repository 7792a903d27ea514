#include "logs/xlscell.h"

void XlsCell::setInteger(qint32 value)
{
    m_type = Integer;
    m_integer = value;
}

void XlsCell::setDouble(double value)
{
    m_type = Double;
    m_double = value;
}

void XlsCell::setString(const QByteArray& text)
{
    m_type = text.isEmpty() ? Undefined : String;
    m_string = text;
    m_wideString.clear();
}

void XlsCell::setWideString(const QString& text)
{
    m_type = text.isEmpty() ? Undefined : WideString;
    m_wideString = text;
    m_string.clear();
}
