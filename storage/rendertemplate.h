#ifndef RENDERTEMPLATE_H
#define RENDERTEMPLATE_H

#include <QString>
#include <QVariantHash>

/// Reads the template at `path` (a resource path of the report pages) and fills it with
/// `values`; a template that cannot be read gives empty text.
QString renderTemplate(const QString& path, const QVariantHash& values);

#endif
