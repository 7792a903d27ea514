#ifndef DEFAULTAREAPARAMETERFORMATTER_H
#define DEFAULTAREAPARAMETERFORMATTER_H

#include "storage/areaparameterformatter.h"

/// Two delays and two hysteresis digits: the plain sensor's block.
class DefaultAreaParameterFormatter : public AreaParameterFormatter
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
