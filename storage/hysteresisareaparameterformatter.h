#ifndef HYSTERESISAREAPARAMETERFORMATTER_H
#define HYSTERESISAREAPARAMETERFORMATTER_H

#include "storage/areaparameterformatter.h"

/// Two delays and the extended hysteresis: a kind and two three-digit values.
class HysteresisAreaParameterFormatter : public AreaParameterFormatter
{
public:
    using AreaParameterFormatter::format;

    QByteArray format(const Model& model, bool* fits) const override;
    bool parse(const QByteArray& bytes, int& position, const Model& model) const override;
    int type() const override;
    bool supports(const Model& model) const override;
    int width() const override;
};

#endif
