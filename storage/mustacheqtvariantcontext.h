#ifndef MUSTACHEQTVARIANTCONTEXT_H
#define MUSTACHEQTVARIANTCONTEXT_H

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "storage/mustachecontext.h"

namespace Mustache {

/// Template data held in Qt variants: hashes and maps are scopes, lists are repeated sections.
class QtVariantContext : public Context
{
public:
    /// A section function: gets the raw section text and returns what replaces the section.
    typedef QString (*fn_t)(const QString& sectionText, TemplateRenderer* renderer,
                            Context* context);

    explicit QtVariantContext(const QVariant& root, PartialSource* partialSource = nullptr);

    QString valueText(const QString& key) const override;
    bool isFalsy(const QString& key) const override;
    int listLength(const QString& key) const override;
    void pushScope(const QString& key, int index) override;
    void popScope() override;
    bool isCallable(const QString& key) const override;
    QString callFunction(const QString& key, const QString& sectionText,
                         TemplateRenderer* renderer) override;

private:
    QVariant valueOf(const QString& key) const;
    static QVariant resolve(const QVariant& value, const QStringList& path);
    static QVariant member(const QVariant& value, const QString& key);
    static bool isFalsyValue(const QVariant& value);

    QVector<QVariant> m_scopes;
};

}  // namespace Mustache

Q_DECLARE_METATYPE(Mustache::QtVariantContext::fn_t)

#endif
