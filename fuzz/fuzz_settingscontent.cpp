// Arbitrary settings text (a project file's or a scan log's settings section) read into a page
// that has every kind of editor, as local and as remote values. What the page then gives as
// its text must read back to the same text.
// Each input gets a page of its own, torn down with its script engine before the next: the
// engine keeps pointers to its own allocations only in memory it maps itself, which the leak
// checker does not scan, so an engine kept across inputs would show every one as lost.
#include <QApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/settingscontent.h"
#include "framework/settingsdialog.h"
#include "silentuserdialogs.h"

namespace {

const char kPage[] = R"([
  {"name":"text","widget_type":"textbox","values":{"max_length":8},"default_value":"A"},
  {"name":"number","widget_type":"spinbox","values":{"min":-50,"max":50},"default_value":0},
  {"name":"slide","widget_type":"slider","values":{"min":0,"max":9},"default_value":1},
  {"name":"check","widget_type":"checkbox","values":{},"default_value":0},
  {"name":"choice","widget_type":"combobox","default_value":1,
   "values":[{"value":"1","title":"one"},{"value":"two","title":"two"}]},
  {"name":"switch","widget_type":"switchbutton","default_value":0,
   "values":[{"value":0,"title":{"en":"off"}},{"value":1,"title":{"en":"on"}}]},
  {"name":"addresses","widget_type":"ipaddress","default_value":"192168000010255255255000192168000001",
   "values":[{"title":{"en":"a"}},{"title":{"en":"b"}},{"title":{"en":"c"}}]},
  {"name":"slaves","widget_type":"slavesetting","default_value":"","values":{"maxCount":3}},
  {"name":"range","widget_type":"minmaxspinbox","default_value":[1,5],"values":[{"min":0,"max":9},{"min":0,"max":9}]}
])";

SilentUserDialogs* silentDialogs = nullptr;

}  // namespace

// Qt is built without frame pointers: only the slow unwinder sees far enough into Qt for the
// suppressions of its own leaks to match.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QApplication application(*argc, *argv);
    silentDialogs = new SilentUserDialogs;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const QString& line : settingsContentLines(text)) {
        SettingsContentLine parsed;
        if (splitSettingsContentLine(line, &parsed)) {
            settingsContentValue(parsed.text);
        }
    }
    auto page = std::make_unique<SettingsDialog>();
    page->setDialogs(silentDialogs);
    page->page()->setDialogs(silentDialogs);
    page->setModel(QJsonDocument::fromJson(kPage).array());
    page->setRemoteContent(text);
    page->setContent(text);
    const QString first = page->content();
    page->setContent(first);
    if (page->content() != first) {
        abort();
    }
    page->resetAll();
    page.reset();
    // The engine goes by deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
