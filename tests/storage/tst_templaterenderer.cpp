#include <QHash>
#include <QMetaType>
#include <QRegularExpression>
#include <QtTest>

#include "storage/mustachemarkup.h"
#include "storage/mustachepartialsource.h"
#include "storage/mustacheqtvariantcontext.h"
#include "storage/mustachetemplaterenderer.h"

namespace {

class HashPartialSource : public Mustache::PartialSource
{
public:
    explicit HashPartialSource(const QVariantHash& texts)
        : m_texts(texts)
    {}
    QString text(const QString& name) override { return m_texts.value(name).toString(); }

private:
    QVariantHash m_texts;
};

// Counts scope changes so that a test can see every push answered by a pop.
class CountingContext : public Mustache::QtVariantContext
{
public:
    using Mustache::QtVariantContext::QtVariantContext;
    void pushScope(const QString& key, int index) override
    {
        ++depth;
        maxDepth = qMax(maxDepth, depth);
        Mustache::QtVariantContext::pushScope(key, index);
    }
    void popScope() override
    {
        --depth;
        Mustache::QtVariantContext::popScope();
    }
    int depth = 0;
    int maxDepth = 0;
};

QString bracketRaw(const QString& text, Mustache::TemplateRenderer*, Mustache::Context*)
{
    return "[" + text + "]";
}

QString renderUpper(const QString& text, Mustache::TemplateRenderer* renderer,
                    Mustache::Context* context)
{
    return renderer->renderText(text, context).toUpper();
}

QVariant function(Mustache::QtVariantContext::fn_t f)
{
    return QVariant::fromValue(f);
}

QVariantHash row(int n)
{
    return {{"n", n}};
}

void expectWarningWhen(bool failing)
{
    if (failing) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Template error at"));
    }
}

}  // namespace

class TestTemplateRenderer : public QObject
{
    Q_OBJECT

private slots:
    void render_data();
    void render();
    void partials_data();
    void partials();
    void markup_data();
    void markup();
    void escapingRoundTrips();
    void sectionFunctions();
    void functionTypeRegisteredByName();
    void scopesBalanced_data();
    void scopesBalanced();
    void rendererReusedAfterFailure();
};

void TestTemplateRenderer::render_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantHash>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("position");

    const QString none;
    const QVariantHash markup{{"x", "&lt;b&gt;"}, {"m", "<b a=\"1\">&'"}};
    const QVariantHash rows{{"rows", QVariantList{row(1), row(2), row(3)}}, {"title", "T"}};

    // Variables: what each value type prints.
    QTest::newRow("missing key") << "[{{name}}]" << QVariantHash() << "[]" << none << -1;
    QTest::newRow("int zero") << "[{{name}}]" << QVariantHash{{"name", 0}} << "[]" << none << -1;
    QTest::newRow("false") << "[{{name}}]" << QVariantHash{{"name", false}} << "[false]" << none
                           << -1;
    QTest::newRow("true") << "[{{name}}]" << QVariantHash{{"name", true}} << "[true]" << none << -1;
    QTest::newRow("string zero") << "[{{name}}]" << QVariantHash{{"name", "0"}} << "[0]" << none
                                 << -1;
    QTest::newRow("number") << "[{{name}}]" << QVariantHash{{"name", 42}} << "[42]" << none << -1;
    QTest::newRow("unsigned long long")
        << "[{{name}}]" << QVariantHash{{"name", Q_UINT64_C(18446744073709551615)}}
        << "[18446744073709551615]" << none << -1;
    // A fraction below one half printed nothing: the variant's bool conversion rounds it.
    QTest::newRow("double fraction")
        << "[{{name}}]" << QVariantHash{{"name", 0.25}} << "[0.25]" << none << -1;
    QTest::newRow("double zero") << "[{{name}}]" << QVariantHash{{"name", 0.0}} << "[]" << none
                                 << -1;
    QTest::newRow("float fraction")
        << "[{{name}}]" << QVariantHash{{"name", QVariant::fromValue(-0.25f)}} << "[-0.25]" << none
        << -1;
    QTest::newRow("character") << "[{{name}}]" << QVariantHash{{"name", QChar('A')}} << "[A]"
                               << none << -1;
    QTest::newRow("byte array") << "[{{name}}]" << QVariantHash{{"name", QByteArray("UAM-01")}}
                                << "[UAM-01]" << none << -1;
    QTest::newRow("list prints nothing")
        << "[{{name}}]" << QVariantHash{{"name", QVariantList{1}}} << "[]" << none << -1;
    QTest::newRow("hash prints nothing")
        << "[{{name}}]" << QVariantHash{{"name", QVariantHash{{"a", 1}}}} << "[]" << none << -1;
    QTest::newRow("escaped") << "{{m}}" << markup << "&lt;b a=&quot;1&quot;&gt;&amp;'" << none
                             << -1;
    QTest::newRow("ampersand restores entities") << "{{&x}}" << markup << "<b>" << none << -1;
    QTest::newRow("ampersand once")
        << "{{& x}}" << QVariantHash{{"x", "&amp;lt;"}} << "&lt;" << none << -1;
    QTest::newRow("triple brace untouched") << "{{{x}}}" << markup << "&lt;b&gt;" << none << -1;
    QTest::newRow("triple brace spaced") << "{{{ m }}}" << markup << "<b a=\"1\">&'" << none << -1;
    QTest::newRow("triple brace takes next character")
        << "{{{x}}!" << markup << "&lt;b&gt;" << none << -1;
    // The third closing brace was looked for past the end of the text.
    QTest::newRow("triple brace at text end") << "a{{{x}}" << markup << "a&lt;b&gt;" << none << -1;
    QTest::newRow("brace before end delimiter")
        << "{{{x} }}" << markup << "&lt;b&gt;" << none << -1;
    // The key was read on past the tag's own end delimiter up to a later brace.
    QTest::newRow("brace after custom end delimiter")
        << "{{=<% %>=}}<%{x%>}" << markup << "&lt;b&gt;}" << none << -1;
    QTest::newRow("spaces around key")
        << "{{ name }}" << QVariantHash{{"name", "N"}} << "N" << none << -1;
    QTest::newRow("first word is the key")
        << "{{first second}}" << QVariantHash{{"first", "1"}, {"second", "2"}} << "1" << none << -1;
    QTest::newRow("empty tag") << "a{{}}b" << QVariantHash() << "ab" << none << -1;
    QTest::newRow("empty tag at end") << "a{{}}" << QVariantHash() << "a" << none << -1;
    QTest::newRow("unclosed tag is text") << "a{{b" << QVariantHash() << "a{{b" << none << -1;
    QTest::newRow("no tags") << "plain\n" << QVariantHash() << "plain\n" << none << -1;

    // Lookup through the scopes.
    QTest::newRow("dotted key") << "{{a.b}}" << QVariantHash{{"a", QVariantHash{{"b", 1}}}} << "1"
                                << none << -1;
    QTest::newRow("dotted key through map")
        << "{{a.b.c}}" << QVariantHash{{"a", QVariantMap{{"b", QVariantMap{{"c", "deep"}}}}}}
        << "deep" << none << -1;
    QTest::newRow("dotted key retried outside")
        << "{{#inner}}{{a.b}}{{/inner}}"
        << QVariantHash{{"a", QVariantHash{{"b", "outer"}}},
                        {"inner", QVariantHash{{"a", QVariantHash{{"c", 1}}}}}}
        << "outer" << none << -1;
    QTest::newRow("dotted key past a string")
        << "[{{a.b}}]" << QVariantHash{{"a", "text"}} << "[]" << none << -1;
    QTest::newRow("null string falls through")
        << "{{#inner}}{{name}}{{/inner}}"
        << QVariantHash{{"name", "outer"}, {"inner", QVariantHash{{"name", QString()}}}} << "outer"
        << none << -1;
    QTest::newRow("element key missing taken outside")
        << "{{#rows}}{{title}}{{n}};{{/rows}}" << rows << "T1;T2;T3;" << none << -1;
    QTest::newRow("dot in string list")
        << "{{#list}}{{.}},{{/list}}" << QVariantHash{{"list", QStringList{"a", "<b>"}}}
        << "a,&lt;b&gt;," << none << -1;

    // Sections and what counts as false.
    QTest::newRow("list in order") << "{{#rows}}{{n}};{{/rows}}" << rows << "1;2;3;" << none << -1;
    const QList<QPair<const char*, QVariant>> falsy{{"empty list", QVariantList()},
                                                    {"missing", QVariant()},
                                                    {"zero", 0},
                                                    {"empty string", ""},
                                                    {"empty map", QVariantMap()},
                                                    {"empty hash", QVariantHash()},
                                                    {"false", false},
                                                    {"empty string list", QStringList()},
                                                    {"double zero", 0.0},
                                                    {"null character", QChar()}};
    for (const auto& value : falsy) {
        const QVariantHash data{{"v", value.second}};
        QTest::addRow("section over %s", value.first)
            << "a{{#v}}body{{/v}}b" << data << "ab" << none << -1;
        QTest::addRow("inverted over %s", value.first)
            << "a{{^v}}body{{/v}}b" << data << "abodyb" << none << -1;
    }
    const QList<QPair<const char*, QVariant>> truthy{
        {"string", "x"}, {"string 0", "0"},           {"string false", "false"},
        {"number", 5},   {"negative fraction", -0.4}, {"true", true}};
    for (const auto& value : truthy) {
        const QVariantHash data{{"v", value.second}};
        QTest::addRow("section over %s", value.first)
            << "{{#v}}<{{.}}>{{/v}}" << data << "<" + value.second.toString() + ">" << none << -1;
        QTest::addRow("inverted over %s", value.first)
            << "a{{^v}}body{{/v}}b" << data << "ab" << none << -1;
    }
    QTest::newRow("section over hash")
        << "{{#h}}{{a}}{{/h}}" << QVariantHash{{"h", QVariantHash{{"a", "in"}}}, {"a", "out"}}
        << "in" << none << -1;
    QTest::newRow("section over map")
        << "{{#h}}{{a}}{{/h}}" << QVariantHash{{"h", QVariantMap{{"a", "in"}}}} << "in" << none
        << -1;
    QTest::newRow("inverted over list") << "a{{^rows}}none{{/rows}}b" << rows << "ab" << none << -1;
    QTest::newRow("same key nested")
        << "{{#a}}{{#a}}x{{/a}}{{/a}}" << QVariantHash{{"a", true}} << "x" << none << -1;
    QTest::newRow("nested lists")
        << "{{#outer}}[{{#inner}}{{.}}{{/inner}}]{{/outer}}"
        << QVariantHash{{"outer", QVariantList{QVariantHash{{"inner", QStringList{"a", "b"}}},
                                               QVariantHash{{"inner", QStringList{"c"}}}}}}
        << "[ab][c]" << none << -1;

    // Tags alone on their line take the line with them, variables excepted.
    QTest::newRow("standalone section lines") << "a\n{{#s}}\nb\n{{/s}}\nc\n"
                                              << QVariantHash{{"s", true}} << "a\nb\nc\n"
                                              << none << -1;
    QTest::newRow("standalone with tabs and CRLF") << "a\r\n\t{{#s}}\t\r\nb\r\n  {{/s}}\r\n"
                                                   << QVariantHash{{"s", true}} << "a\r\nb\r\n"
                                                   << none << -1;
    QTest::newRow("standalone comment")
        << "a\n  {{! x }}\nb" << QVariantHash() << "a\nb" << none << -1;
    QTest::newRow("standalone at text end") << "a\n{{! x }}" << QVariantHash() << "a\n"
                                            << none << -1;
    QTest::newRow("standalone at text start")
        << "{{! x }}\nb" << QVariantHash() << "b" << none << -1;
    QTest::newRow("standalone partial") << "a\n{{>p}}\nb" << QVariantHash() << "a\nb" << none << -1;
    QTest::newRow("standalone inverted") << "a\n {{^s}}\nb\n {{/s}}\n"
                                         << QVariantHash() << "a\nb\n"
                                         << none << -1;
    QTest::newRow("variable alone keeps its line")
        << "a\n  {{v}}  \nb" << QVariantHash{{"v", "x"}} << "a\n  x  \nb" << none << -1;
    QTest::newRow("section with text is not standalone") << "a {{#s}}b{{/s}}\n"
                                                         << QVariantHash{{"s", true}} << "a b\n"
                                                         << none << -1;
    QTest::newRow("comment and partial print nothing")
        << "a{{! anything }}{{>page}}b" << QVariantHash() << "ab" << none << -1;

    // Delimiter changes.
    QTest::newRow("custom delimiters")
        << "{{=<% %>=}}<%name%>" << QVariantHash{{"name", "N"}} << "N" << none << -1;
    QTest::newRow("old delimiters become text")
        << "{{=<% %>=}}{{name}}<%name%>" << QVariantHash{{"name", "N"}} << "{{name}}N" << none
        << -1;
    QTest::newRow("standalone set delimiter")
        << "{{=| |=}}\n|v|" << QVariantHash{{"v", "x"}} << "x" << none << -1;
    QTest::newRow("change outlives its section")
        << "{{#s}}{{=<% %>=}}<%/s%><%v%>" << QVariantHash{{"s", true}, {"v", "x"}} << "x" << none
        << -1;
    QTest::newRow("change applies in every element")
        << "{{#l}}{{=<% %>=}}<%.%><%/l%>" << QVariantHash{{"l", QStringList{"a", "b"}}} << "ab"
        << none << -1;
    QTest::newRow("change in skipped section still applies")
        << "{{#f}}{{=<% %>=}}<%/f%>{{v}}<%v%>" << QVariantHash{{"v", "x"}} << "{{v}}x" << none
        << -1;
    QTest::newRow("equals in delimiter") << "{{=<= =>=}}" << QVariantHash() << ""
                                         << "Custom delimiters may not contain '='." << 4;
    QTest::newRow("equals in end delimiter") << "ab{{=<% =%>=}}" << QVariantHash() << "ab"
                                             << "Custom delimiters may not contain '='." << 8;
    // An empty delimiter matched everywhere and the scan never moved on.
    QTest::newRow("no delimiters") << "a{{=}}b" << QVariantHash() << "a"
                                   << "Custom delimiters may not be empty." << 1;
    QTest::newRow("no end delimiter") << "a{{=<% =}}<%v%>" << QVariantHash() << "a"
                                      << "Custom delimiters may not be empty." << 1;
    QTest::newRow("blank delimiters") << "a{{=   }}b" << QVariantHash() << "a"
                                      << "Custom delimiters may not be empty." << 1;
    QTest::newRow("empty delimiter inside section")
        << "a{{#s}}{{=<% =}}{{/s}}b" << QVariantHash{{"s", true}} << "a"
        << "Custom delimiters may not be empty." << 7;

    // Errors: the output stops before the failing tag.
    QTest::newRow("unexpected end") << "abc{{/x}}def" << QVariantHash() << "abc"
                                    << "Unexpected end tag" << 3;
    QTest::newRow("key mismatch") << "{{#a}}x{{/b}}" << QVariantHash() << ""
                                  << "Tag start/end key mismatch" << 7;
    QTest::newRow("section never closed") << "{{#a}}x" << QVariantHash() << ""
                                          << "No matching end tag found for section" << 0;
    QTest::newRow("inverted never closed") << "ab{{^a}}x" << QVariantHash() << "ab"
                                           << "No matching end tag found for inverted section" << 2;
    QTest::newRow("key case matters") << "{{#a}}x{{/A}}" << QVariantHash() << ""
                                      << "Tag start/end key mismatch" << 7;
    QTest::newRow("error inside rendered body")
        << "a{{#s}}b{{#t}}{{/x}}{{/s}}c" << QVariantHash{{"s", true}, {"t", true}} << "ab"
        << "Tag start/end key mismatch" << 14;
    QTest::newRow("inner section swallows outer end")
        << "{{#l}}{{.}}{{#.}}{{/l}}" << QVariantHash{{"l", QStringList{"a"}}} << ""
        << "No matching end tag found for section" << 0;
    // Deep nesting ran the renderer's recursion out of stack.
    QTest::newRow("nested too deeply")
        << QString("{{#t}}").repeated(150) + "x" + QString("{{/t}}").repeated(150)
        << QVariantHash{{"t", true}} << ""
        << "Sections and partials nested too deeply" << 100 * 6;
    QTest::newRow("nested deeply but skipped")
        << QString("{{#t}}").repeated(150) + "x" + QString("{{/t}}").repeated(150) + "!"
        << QVariantHash{{"t", false}} << "!" << none << -1;
}

void TestTemplateRenderer::render()
{
    QFETCH(QString, text);
    QFETCH(QVariantHash, data);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    QFETCH(int, position);

    expectWarningWhen(!error.isEmpty());
    Mustache::QtVariantContext context(data);
    Mustache::TemplateRenderer renderer;
    QCOMPARE(renderer.renderText(text, &context), expected);
    QCOMPARE(renderer.errorMessage(), error);
    QCOMPARE(renderer.errorPosition(), position);
    QCOMPARE(renderer.errorPartial(), QString());
}

void TestTemplateRenderer::partials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantHash>("partials");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("errorPartial");

    const QString none;
    const QString tooDeep = "Sections and partials nested too deeply";
    QTest::newRow("same context") << "a{{>p}}b" << QVariantHash{{"p", "<{{name}}>"}} << "a<N>b"
                                  << none << -1 << none;
    QTest::newRow("unknown partial")
        << "a{{>q}}b" << QVariantHash{{"p", "x"}} << "ab" << none << -1 << none;
    QTest::newRow("default delimiters inside")
        << "{{=<% %>=}}<%>p%><%name%>" << QVariantHash{{"p", "{{name}}<%name%>"}} << "N<%name%>N"
        << none << -1 << none;
    QTest::newRow("no re-indentation") << "  {{>p}}\n"
                                       << QVariantHash{{"p", "a\nb\n"}} << "a\nb\n"
                                       << none << -1 << none;
    QTest::newRow("inside a section")
        << "{{#list}}{{>p}}{{/list}}" << QVariantHash{{"p", "({{.}})"}} << "(a)(b)" << none << -1
        << none;
    QTest::newRow("error position in the partial")
        << "ab{{>p}}" << QVariantHash{{"p", "x{{/y}}"}} << "abx"
        << "Unexpected end tag" << 1 << "p";
    QTest::newRow("error in nested partial")
        << "{{>p}}" << QVariantHash{{"p", "<{{>q}}>"}, {"q", "{{#a}}"}} << "<"
        << "No matching end tag found for section" << 0 << "q";
    // A partial that included itself recursed until the stack ran out.
    QTest::newRow("includes itself")
        << "{{>p}}" << QVariantHash{{"p", "x{{>p}}"}} << QString(100, 'x') << tooDeep << 1 << "p";
    QTest::newRow("include each other")
        << "{{>a}}" << QVariantHash{{"a", "{{>b}}"}, {"b", "{{>a}}"}} << "" << tooDeep << 0 << "b";
    // A partial without a name was rendered, and an error in it was told at a position of
    // its own text as if it lay in the template.
    QTest::newRow("partial without a name") << "ab{{>}}cd" << QVariantHash{{"", "x{{/y}}"}} << "ab"
                                            << "Partial tag without a name" << 2 << none;
    QTest::newRow("partial with a blank name")
        << "{{#list}}{{> }}{{/list}}" << QVariantHash{{"", "x"}} << ""
        << "Partial tag without a name" << 9 << none;
    QTest::newRow("includes itself twice")
        << "{{>p}}" << QVariantHash{{"p", "{{>p}}{{>p}}"}} << "" << tooDeep << 0 << "p";
}

void TestTemplateRenderer::partials()
{
    QFETCH(QString, text);
    QFETCH(QVariantHash, partials);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    QFETCH(int, position);
    QFETCH(QString, errorPartial);

    expectWarningWhen(!error.isEmpty());
    HashPartialSource source(partials);
    CountingContext context(
        QVariantHash{{"name", "N"}, {"list", QStringList{"a", "b"}}, {"a", true}}, &source);
    Mustache::TemplateRenderer renderer;
    QCOMPARE(renderer.renderText(text, &context), expected);
    QCOMPARE(renderer.errorMessage(), error);
    QCOMPARE(renderer.errorPosition(), position);
    QCOMPARE(renderer.errorPartial(), errorPartial);
    QCOMPARE(context.depth, 0);
}

void TestTemplateRenderer::markup_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("unescaped");

    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("all four") << "<a href=\"x\">&</a>"
                              << "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"
                              << "<a href=\"x\">&</a>";
    QTest::newRow("apostrophe stays") << "it's"
                                      << "it's"
                                      << "it's";
    QTest::newRow("entities escaped once") << "&lt;"
                                           << "&amp;lt;"
                                           << "<";
    QTest::newRow("amp last") << "&amp;lt;"
                              << "&amp;amp;lt;"
                              << "&lt;";
    QTest::newRow("case sensitive") << "&LT;&Amp;"
                                    << "&amp;LT;&amp;Amp;"
                                    << "&LT;&Amp;";
    QTest::newRow("other entities stay") << "&nbsp;&#39;"
                                         << "&amp;nbsp;&amp;#39;"
                                         << "&nbsp;&#39;";
    QTest::newRow("japanese") << "エリア <1>"
                              << "エリア &lt;1&gt;"
                              << "エリア <1>";
}

void TestTemplateRenderer::markup()
{
    QFETCH(QString, plain);
    QFETCH(QString, escaped);
    QFETCH(QString, unescaped);
    QCOMPARE(Mustache::escapeMarkup(plain), escaped);
    QCOMPARE(Mustache::unescapeMarkup(plain), unescaped);
}

void TestTemplateRenderer::escapingRoundTrips()
{
    // Built from the characters that matter so that entity look-alikes come up often.
    const QString alphabet = "&<>\";lgtampquo#x ";
    QRandomGenerator random(7);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int size = int(random.bounded(12));
        for (int i = 0; i < size; ++i) {
            text += alphabet.at(int(random.bounded(alphabet.size())));
        }
        QCOMPARE(Mustache::unescapeMarkup(Mustache::escapeMarkup(text)), text);
    }
}

void TestTemplateRenderer::sectionFunctions()
{
    Mustache::TemplateRenderer renderer;
    Mustache::QtVariantContext context(QVariantHash{{"raw", function(&bracketRaw)},
                                                    {"upper", function(&renderUpper)},
                                                    {"none", function(nullptr)},
                                                    {"x", "<v>"}});
    // The body reaches the function untouched and its result is not rendered again.
    QCOMPARE(renderer.renderText("a{{#raw}}{{x}}{{/raw}}b", &context), "a[{{x}}]b");
    QCOMPARE(renderer.renderText("{{#upper}}{{x}}{{/upper}}", &context), "&LT;V&GT;");
    QCOMPARE(renderer.renderText("[{{raw}}][{{{raw}}}]", &context), "[][]");
    QCOMPARE(renderer.renderText("a{{^raw}}b{{/raw}}", &context), "ab");
    QCOMPARE(renderer.renderText("a{{#none}}b{{/none}}c", &context), "ac");
    QCOMPARE(renderer.errorPosition(), -1);
}

void TestTemplateRenderer::functionTypeRegisteredByName()
{
    Mustache::QtVariantContext context(QVariantHash{{"raw", function(&bracketRaw)}});
    QVERIFY(context.isCallable("raw"));
    QVERIFY(!context.isCallable("missing"));
    QCOMPARE(QMetaType::type("Mustache::QtVariantContext::fn_t"),
             qMetaTypeId<Mustache::QtVariantContext::fn_t>());
}

void TestTemplateRenderer::scopesBalanced_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<int>("maxDepth");

    QTest::newRow("lists") << "{{#l}}{{#l}}{{.}}{{/l}}{{/l}}" << false << 2;
    QTest::newRow("hash and inverted") << "{{#h}}{{^f}}{{#h}}x{{/h}}{{/f}}{{/h}}" << false << 2;
    QTest::newRow("error in first element") << "{{#l}}{{#h}}{{/x}}{{/l}}" << true << 1;
    QTest::newRow("too deep") << QString("{{#h}}").repeated(120) + QString("{{/h}}").repeated(120)
                              << true << 100;
}

void TestTemplateRenderer::scopesBalanced()
{
    QFETCH(QString, text);
    QFETCH(bool, failing);
    QFETCH(int, maxDepth);

    expectWarningWhen(failing);
    CountingContext context(
        QVariantHash{{"l", QStringList{"a", "b"}}, {"h", QVariantHash{{"k", 1}}}});
    Mustache::TemplateRenderer renderer;
    renderer.renderText(text, &context);
    QCOMPARE(renderer.errorPosition() != -1, failing);
    QCOMPARE(context.depth, 0);
    QCOMPARE(context.maxDepth, maxDepth);
    // Only the root is left: a key of the pushed hash is out of reach again.
    QCOMPARE(context.valueText("k"), QString());
    QCOMPARE(context.listLength("l"), 2);
}

void TestTemplateRenderer::rendererReusedAfterFailure()
{
    Mustache::QtVariantContext context(QVariantHash{{"v", "x"}});
    Mustache::TemplateRenderer renderer;
    expectWarningWhen(true);
    QCOMPARE(renderer.renderText("{{=<% %>=}}<%v%><%/s%>", &context), "x");
    QCOMPARE(renderer.errorMessage(), QString("Unexpected end tag"));
    // Each rendering starts from the default delimiters and a clear error.
    QCOMPARE(renderer.renderText("{{v}}<%v%>", &context), "x<%v%>");
    QCOMPARE(renderer.errorMessage(), QString());
    QCOMPARE(renderer.errorPosition(), -1);
    QCOMPARE(renderer.errorPartial(), QString());
}

QTEST_GUILESS_MAIN(TestTemplateRenderer)
#include "tst_templaterenderer.moc"
