// Rendering time of report-sized pages: a settings table of several hundred parameter rows,
// and an area table whose rows nest parameter and region lists three levels deep.
#include <QString>
#include <QVariantHash>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include "storage/mustacheqtvariantcontext.h"
#include "storage/mustachetemplaterenderer.h"

namespace {

const char kSettingsPage[] =
    "<div class=\"page\">\r\n"
    "<div class=\"page-header\"><div class=\"page-number\"></div></div>\r\n"
    "<h1>{{title}}</h1>\r\n"
    "<table border=\"1\" class=\"content-table\">\r\n"
    "<thead><tr><th>{{name-title}}</th><th>{{value-title}}</th></tr></thead>\r\n"
    "<tbody>\r\n"
    "{{#params}}\r\n"
    "<tr><td>{{param-name}}</td><td>{{&param-value}}</td></tr>\r\n"
    "{{/params}}\r\n"
    "</tbody>\r\n"
    "</table>\r\n"
    "</div>\r\n";

const char kAreasPage[] =
    "<div class=\"page\">\r\n"
    "<h1>{{title}}</h1>\r\n"
    "<table border=\"1\" class=\"content-table\"><tbody>\r\n"
    "{{#areas}}\r\n"
    "{{#area-break}}\r\n"
    "</tbody></table></div><div class=\"page\"><div class=\"page-title\">{{title}}</div>\r\n"
    "<table border=\"1\" class=\"content-table\"><tbody>\r\n"
    "{{/area-break}}\r\n"
    "<tr><td align=\"center\">{{area-index}}</td>\r\n"
    "<td align=\"center\"><img src=\"{{area-preview}}\" width=\"250\"/></td>\r\n"
    "<td>\r\n"
    "{{#area-params}}{{#area-param}}\r\n"
    "<div class=\"panel panel-default\"><div class=\"panel-heading\"></div>\r\n"
    "<div class=\"panel-body\"><p>{{param-name}}: {{param-value}}</p></div></div>\r\n"
    "{{/area-param}}{{/area-params}}\r\n"
    "{{^is-global}}{{#area-params}}\r\n"
    "<div class=\"panel panel-default\"><div class=\"panel-heading\">{{region-name}}</div>\r\n"
    "<div class=\"panel-body\">{{#region-params}}<p>{{param-name}}: {{param-value}}</p>"
    "{{/region-params}}</div></div>\r\n"
    "{{/area-params}}{{/is-global}}\r\n"
    "</td></tr>\r\n"
    "{{/areas}}\r\n"
    "</tbody></table>\r\n"
    "</div>\r\n";

QVariantList paramRows(int count, const QString& prefix)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        rows.append(QVariantHash{{"param-name", prefix + QString::number(i)},
                                 {"param-value", QString("%1 &lt;mm&gt;").arg(i * 25)}});
    }
    return rows;
}

QVariantHash settingsValues(int rows)
{
    return {{"title", "Parameter settings"},
            {"name-title", "Parameter name"},
            {"value-title", "Parameter value"},
            {"params", paramRows(rows, "Parameter ")}};
}

QVariantHash areasValues(int rows)
{
    QVariantList areas;
    for (int i = 0; i < rows; ++i) {
        QVariantList areaParams{QVariantHash{{"area-param", paramRows(5, "Area parameter ")}}};
        for (int region = 0; region < 2; ++region) {
            areaParams.append(QVariantHash{{"region-name", QString("Region %1").arg(region)},
                                           {"region-params", paramRows(4, "Region parameter ")}});
        }
        areas.append(QVariantHash{{"area-index", QString::number(i)},
                                  {"area-preview", QString("area://area_%0.png").arg(i)},
                                  {"is-global", false},
                                  {"area-params", areaParams},
                                  {"area-break", i > 0 && i % 3 == 0}});
    }
    return {{"title", "Area settings"}, {"areas", areas}};
}

void renderPage(benchmark::State& state, const QString& text, const QVariantHash& values)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        Mustache::QtVariantContext context(values);
        Mustache::TemplateRenderer renderer;
        const QString output = renderer.renderText(text, &context);
        bytes += output.size() * qint64(sizeof(QChar));
        benchmark::DoNotOptimize(output.constData());
    }
    state.SetBytesProcessed(bytes);
}

void BM_SettingsPage(benchmark::State& state)
{
    renderPage(state, QString::fromUtf8(kSettingsPage), settingsValues(int(state.range(0))));
}
BENCHMARK(BM_SettingsPage)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AreasPage(benchmark::State& state)
{
    renderPage(state, QString::fromUtf8(kAreasPage), areasValues(int(state.range(0))));
}
BENCHMARK(BM_AreasPage)->Arg(32)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
