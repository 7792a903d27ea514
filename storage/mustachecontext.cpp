#include "storage/mustachecontext.h"

#include "storage/mustachepartialsource.h"

namespace Mustache {

Context::Context(PartialSource* partialSource)
    : m_partialSource(partialSource)
{}

Context::~Context() = default;

bool Context::isCallable(const QString& key) const
{
    Q_UNUSED(key)
    return false;
}

QString Context::callFunction(const QString& key, const QString& sectionText,
                              TemplateRenderer* renderer)
{
    Q_UNUSED(key)
    Q_UNUSED(sectionText)
    Q_UNUSED(renderer)
    return QString();
}

QString Context::partialText(const QString& name) const
{
    return m_partialSource ? m_partialSource->text(name) : QString();
}

}  // namespace Mustache
