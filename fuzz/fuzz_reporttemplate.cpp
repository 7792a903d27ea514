// The report's own page templates filled with hostile values, as a sensor name, a setting's
// text or a parameter title may be: markup, entities, braces and template tags of every kind.
// No crash, no undefined behaviour, no template error, and the values never add markup: a page
// holds as many "<" and ">" as it does with harmless values, and shows each value escaped.
// The values also fill a template of the input's own that calls a partial of the input's own
// (which may call itself), rendered over the same data.
//
// The input is fields separated by NUL bytes. The first byte of the first field holds the
// shape: bits 0 and 1 the number of areas, bit 2 a page break before each, bit 3 settings for
// all areas at once, bits 4 and 5 the number of rows in each list. The fields are the values,
// in turn; the last field with text is also the partial, the one before it the template.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QVariantHash>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "storage/mustachemarkup.h"
#include "storage/mustachepartialsource.h"
#include "storage/mustacheqtvariantcontext.h"
#include "storage/mustachetemplaterenderer.h"
#include "storage/rendertemplate.h"
#include "storage/reportresources.h"

namespace {

const char* const kPages[] = {"frontPage_tpl",        "settingsPage_tpl", "sensorInfoPage_tpl",
                              "areaInputMapPage_tpl", "areasPage_tpl",    "lastPage_tpl"};
const char* const kNames[] = {"title",
                              "index",
                              "preview",
                              "parameters",
                              "area-index",
                              "area-preview",
                              "param-name",
                              "param-value",
                              "region-name",
                              "applicationName",
                              "applicationVersion",
                              "date",
                              "model-image",
                              "model",
                              "name-title",
                              "value-title",
                              "input-index",
                              "input-title",
                              "area-title",
                              "image-title"};

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        fprintf(stderr, "check failed on line %d\n", line);
        abort();
    }
}

struct Shape
{
    int areas;
    bool breaks;
    bool global;
    int rows;
};

/// Hands out the values in turn.
class Values
{
public:
    explicit Values(const QStringList& values)
        : m_values(values)
    {}
    QString next()
    {
        return m_values.isEmpty() ? QString() : m_values.at(m_next++ % m_values.size());
    }

private:
    QStringList m_values;
    int m_next = 0;
};

QVariantHash scalars(Values& values)
{
    QVariantHash hash;
    for (const char* name : kNames) {
        hash.insert(QString::fromLatin1(name), values.next());
    }
    return hash;
}

QVariantList rows(Values& values, int count, const std::function<void(QVariantHash&)>& more = {})
{
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        QVariantHash row = scalars(values);
        if (more) {
            more(row);
        }
        list.append(row);
    }
    return list;
}

/// Every value a page names, shaped as the report builder shapes it.
QVariantHash pageValues(Values& values, const Shape& shape)
{
    QVariantHash hash = scalars(values);
    hash.insert(QStringLiteral("is-global"), shape.global);
    hash.insert(QStringLiteral("params"), rows(values, shape.rows));
    hash.insert(
        QStringLiteral("areas"), rows(values, shape.areas, [&](QVariantHash& area) {
            area.insert(QStringLiteral("area-break"), shape.breaks);
            area.insert(
                QStringLiteral("area-params"), rows(values, shape.rows, [&](QVariantHash& params) {
                    params.insert(QStringLiteral("area-param"), rows(values, shape.rows));
                    params.insert(QStringLiteral("region-params"), rows(values, shape.rows));
                }));
        }));
    return hash;
}

/// The settings page shows its values as the builder hands them over: with any entity turned
/// back into its character, escaped twice, for the page's "{{&" tag to unescape once.
QVariantHash escapedValues(QVariantHash hash)
{
    QVariantList params = hash.value(QStringLiteral("params")).toList();
    for (QVariant& row : params) {
        QVariantHash fields = row.toHash();
        const QString value = fields.value(QStringLiteral("param-value")).toString();
        fields.insert(
            QStringLiteral("param-value"),
            Mustache::escapeMarkup(Mustache::escapeMarkup(Mustache::unescapeMarkup(value))));
        row = fields;
    }
    hash.insert(QStringLiteral("params"), params);
    return hash;
}

// The sensor report's collection: it holds every page, the sensor's identity included.
QString render(const char* page, const QVariantHash& values)
{
    const QString path = QStringLiteral(":/MonitorReportWidget/templates/") + QLatin1String(page);
    return renderTemplate(path, QLatin1String(page) == QLatin1String("settingsPage_tpl")
                                    ? escapedValues(values)
                                    : values);
}

class InputPartials : public Mustache::PartialSource
{
public:
    QString text(const QString&) override { return m_text; }
    QString m_text;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    initReportResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const Shape shape{data[0] & 3, (data[0] & 4) != 0, (data[0] & 8) != 0, (data[0] >> 4) & 3};
    QStringList fields;
    for (const QByteArray& field :
         QByteArray(reinterpret_cast<const char*>(data) + 1, int(size - 1)).split('\0')) {
        fields.append(QString::fromUtf8(field));
    }

    Values hostile(fields);
    const QVariantHash values = pageValues(hostile, shape);
    Values harmless({QStringLiteral("x")});
    const QVariantHash plain = pageValues(harmless, shape);
    for (const char* page : kPages) {
        const QString shown = render(page, values);
        const QString expected = render(page, plain);
        check(!expected.isEmpty());
        check(shown.count(QLatin1Char('<')) == expected.count(QLatin1Char('<')));
        check(shown.count(QLatin1Char('>')) == expected.count(QLatin1Char('>')));
        QFile file(QStringLiteral(":/MonitorReportWidget/templates/") + QLatin1String(page));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("{{title}}")) {
            check(shown.contains(Mustache::escapeMarkup(values.value("title").toString())));
        }
    }
    // The page body goes in unescaped, as the index page takes the rendered pages.
    QVariantHash index = values;
    index.insert(QStringLiteral("body"), render("lastPage_tpl", values));
    check(renderTemplate(QStringLiteral(":/MonitorReportWidget/templates/index_tpl"), index)
              .contains(index.value(QStringLiteral("body")).toString()));

    // A template and a partial of the input's own, over the same values.
    if (fields.size() >= 2) {
        InputPartials partials;
        partials.m_text = fields.last();
        const QString text = fields.at(fields.size() - 2);
        // Nested sections over lists double the output per level: legitimate, but slow.
        if (text.count(QLatin1Char('#')) + partials.m_text.count(QLatin1Char('#')) > 10) {
            return 0;
        }
        Mustache::QtVariantContext context(values, &partials);
        Mustache::TemplateRenderer renderer;
        renderer.renderText(text, &context);
        check(renderer.errorPosition() == -1 || !renderer.errorMessage().isEmpty());
        // An error inside the partial is placed in the partial's text.
        const int end = renderer.errorPartial().isEmpty() ? text.size() : partials.m_text.size();
        check(renderer.errorPosition() >= -1 && renderer.errorPosition() <= end);
    }
    return 0;
}
