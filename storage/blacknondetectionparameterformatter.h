#ifndef BLACKNONDETECTIONPARAMETERFORMATTER_H
#define BLACKNONDETECTIONPARAMETERFORMATTER_H

#include "storage/areaparameterformatter.h"

/// The area's black non-detection mode, carried by sensors with sections.
class BlackNonDetectionParameterFormatter : public AreaParameterFormatter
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
