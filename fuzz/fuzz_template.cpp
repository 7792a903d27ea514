// Arbitrary template text rendered over report-like data, with every partial name answering
// the template itself so that self-inclusion, delimiter changes and nesting meet.
#include <QLoggingCategory>
#include <QString>
#include <QVariantHash>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/mustachemarkup.h"
#include "storage/mustachepartialsource.h"
#include "storage/mustacheqtvariantcontext.h"
#include "storage/mustachetemplaterenderer.h"

namespace {

class SelfPartialSource : public Mustache::PartialSource
{
public:
    QString text(const QString& name) override { return name == "none" ? QString() : m_text; }
    QString m_text;
};

QString renderAgain(const QString& text, Mustache::TemplateRenderer* renderer,
                    Mustache::Context* context)
{
    return renderer->renderText(text, context);
}

QVariantHash data()
{
    const QVariantHash row1{{"n", 1}, {"s", "<a & b>"}, {"h", QVariantHash()}};
    const QVariantHash row2{{"n", 0}, {"area-break", true}};
    return {{"s", "&lt;x&gt; \"q\""},
            {"n", 0},
            {"d", 0.25},
            {"t", true},
            {"f", false},
            {"l", QVariantList{row1, row2}},
            {"sl", QStringList{"a", ""}},
            {"h", QVariantHash{{"a", QVariantHash{{"b", "deep"}}}, {"n", 7}}},
            {"m", QVariantMap{{"a", QVariantMap{{"b", 3}}}}},
            {"fn", QVariant::fromValue<Mustache::QtVariantContext::fn_t>(&renderAgain)}};
}

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data_, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("skarnel.storage.warning=false"));
        return true;
    }();
    (void)quiet;
    static const QVariantHash root = data();

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data_), int(size));
    // Nested sections over a two-element list double the output per level: legitimate
    // Mustache, but it turns long inputs into time-outs rather than findings.
    if (text.count(QLatin1Char('#')) > 10) {
        return 0;
    }

    SelfPartialSource partials;
    partials.m_text = text;
    Mustache::QtVariantContext context(root, &partials);
    Mustache::TemplateRenderer renderer;
    const QString first = renderer.renderText(text, &context);
    const int position = renderer.errorPosition();
    check(position == -1 ? renderer.errorMessage().isEmpty() && renderer.errorPartial().isEmpty()
                         : !renderer.errorMessage().isEmpty());
    check(position >= -1 && position <= text.size());
    check(context.valueText("n").isEmpty() && context.listLength("l") == 2);

    // A renderer serves the next call from a clean state.
    check(renderer.renderText(text, &context) == first);
    check(renderer.errorPosition() == position);

    check(Mustache::unescapeMarkup(Mustache::escapeMarkup(text)) == text);
    return 0;
}
