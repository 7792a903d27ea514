#ifndef RETROREFLECTORPARAMETERFORMATTER_H
#define RETROREFLECTORPARAMETERFORMATTER_H

#include "storage/areaparameterformatter.h"

/// The plain block followed by the retro-reflector mode.
class RetroReflectorParameterFormatter : public AreaParameterFormatter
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
