#ifndef XLSRKVALUE_H
#define XLSRKVALUE_H

#include <QtGlobal>

/// The 4-byte RK form of a number in a workbook cell: either a 30-bit integer, or the upper
/// 30 bits of a double, each optionally to be divided by 100 (bit 0). Bit 1 marks the integer
/// form.
namespace XlsRkValue {

/// The integer form; false when the value needs more than 30 bits.
bool fromInteger(qint32 value, quint32* rk);
/// The double form; false when the value has more than two decimals at four-decimal
/// resolution, lies outside +/-214748.3648, or is not given back exactly by the form.
bool fromDouble(double value, quint32* rk);

/// Whether the form holds a whole number: the integer form, without a fraction left by the
/// division by 100.
bool isInteger(quint32 rk);
/// The value of a form that holds a whole number.
qint32 toInteger(quint32 rk);
/// The value of either form as a double.
double toDouble(quint32 rk);

}  // namespace XlsRkValue

#endif
