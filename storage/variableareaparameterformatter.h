#ifndef VARIABLEAREAPARAMETERFORMATTER_H
#define VARIABLEAREAPARAMETERFORMATTER_H

#include "storage/defaultareaparameterformatter.h"

/// The extended hysteresis block followed by the three variable-area switches.
class VariableAreaParameterFormatter : public DefaultAreaParameterFormatter
{
public:
    using AreaParameterFormatter::format;

    QByteArray format(const Model& model, bool* fits) const override;
    bool parse(const QByteArray& bytes, int& position, const Model& model) const override;
    int type() const override;
    int width() const override;
};

#endif
