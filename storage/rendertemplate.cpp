#include "storage/rendertemplate.h"

#include <QFile>
#include <QVariant>

#include "storage/mustacheqtvariantcontext.h"
#include "storage/mustachetemplaterenderer.h"
#include "storage/reportresources.h"
#include "storage/storagelogging.h"

QString renderTemplate(const QString& path, const QVariantHash& values)
{
    initReportResources();
    QString text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        text = QString::fromUtf8(file.readAll());
        file.close();
    } else {
        qCWarning(lcStorage) << "Report template not found:" << path;
    }
    Mustache::QtVariantContext context{QVariant(values)};
    Mustache::TemplateRenderer renderer;
    const QString output = renderer.renderText(text, &context);
    // Whatever came out is used: a broken page still prints as far as it rendered.
    if (!renderer.errorMessage().isEmpty()) {
        qCWarning(lcStorage) << "Report template" << path << renderer.errorMessage() << "at"
                             << renderer.errorPosition();
    }
    return output;
}
