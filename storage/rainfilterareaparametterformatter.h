#ifndef RAINFILTERAREAPARAMETTERFORMATTER_H
#define RAINFILTERAREAPARAMETTERFORMATTER_H

#include "storage/areaparameterformatter.h"

/// Two delays, the hysteresis and the rain filter.
class RainFilterAreaParametterFormatter : public AreaParameterFormatter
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
