#ifndef MUSTACHECONTEXT_H
#define MUSTACHECONTEXT_H

#include <QString>

namespace Mustache {

class PartialSource;
class TemplateRenderer;

/// The data a template is rendered against, seen through the scope stack of the rendering.
class Context
{
public:
    /// `partialSource` is not owned and may be null.
    explicit Context(PartialSource* partialSource = nullptr);
    virtual ~Context();

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The text a variable tag prints for `key`.
    virtual QString valueText(const QString& key) const = 0;
    virtual bool isFalsy(const QString& key) const = 0;
    /// Element count when the value of `key` is a list, else 0.
    virtual int listLength(const QString& key) const = 0;
    /// Makes the value of `key` (index -1) or its element at `index` the innermost scope.
    virtual void pushScope(const QString& key, int index) = 0;
    virtual void popScope() = 0;
    /// True when the value of `key` is a section function.
    virtual bool isCallable(const QString& key) const;
    virtual QString callFunction(const QString& key, const QString& sectionText,
                                 TemplateRenderer* renderer);

    /// The partial source's text for `name`; empty without a partial source.
    QString partialText(const QString& name) const;
    PartialSource* partialSource() const { return m_partialSource; }

private:
    PartialSource* m_partialSource;
};

}  // namespace Mustache

#endif
