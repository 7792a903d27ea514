// Arbitrary settings text (a project file's or a scan log's settings section) read into a page
// that has every kind of editor, as local and as remote values. What the page then gives as
// its text must restore the same values on a page back at its defaults, and give the same
// text again: a value the text form cannot carry would be lost in every saved project.
// One page serves every input and is put back to its defaults first: building the page and
// its script engine took most of the time. The page has no scripts, so the engine allocates
// nothing while an input runs; it goes before the leak check at exit.
#include <QApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
SettingsDialog* page = nullptr;

QVariantList localValues()
{
    QVariantList values;
    page->forEachSetting(
        [&values](const QByteArray&, const QVariant& value) { values.append(value); });
    return values;
}

void tearDown()
{
    delete page;
    page = nullptr;
    // The engine goes by deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QApplication application(*argc, *argv);
    silentDialogs = new SilentUserDialogs;
    page = new SettingsDialog;
    page->setDialogs(silentDialogs);
    page->setModel(QJsonDocument::fromJson(kPage).array());
    // Runs before the application object goes and before the leak check at exit.
    std::atexit(tearDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const QString& line : settingsContentLines(text)) {
        SettingsContentLine parsed;
        if (splitSettingsContentLine(line, &parsed)) {
            settingsContentValue(parsed.text);
            settingsContentValue(parsed.text, QVariantList{1, 2});
        }
    }
    page->setAllValuesToDefault();
    page->setRemoteContent(text);
    page->setContent(text);
    const QString first = page->content();
    const QVariantList values = localValues();

    page->setAllValuesToDefault();
    page->setContent(first);
    if (localValues() != values || page->content() != first) {
        abort();
    }
    page->resetAll();
    return 0;
}
