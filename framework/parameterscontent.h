#ifndef PARAMETERSCONTENT_H
#define PARAMETERSCONTENT_H

#include <QString>
#include <QVariant>

/// The key=value text of parameter values: how a value is written and read back.
namespace ParametersContent {

/// A list as its elements' texts joined by ","; any other value as Qt converts it to text.
QString valueText(const QVariant& value);

/// `text` read as a value of the type of `sample`: a double (0 when not a number), a list
/// (element by element, invalid when the count differs), a text unchanged, a boolean ("true"
/// or "false", otherwise an integer's truth) or else a base-10 integer (0 when not one).
QVariant fromText(const QString& text, const QVariant& sample);

}  // namespace ParametersContent

#endif
