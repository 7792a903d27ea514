#ifndef MUSTACHEPARTIALSOURCE_H
#define MUSTACHEPARTIALSOURCE_H

#include <QString>

namespace Mustache {

/// Supplies the text of a partial by name.
class PartialSource
{
public:
    virtual ~PartialSource() = default;
    virtual QString text(const QString& name) = 0;
};

}  // namespace Mustache

#endif
