// Arbitrary page descriptions built into a page: malformed blocks are reported through the
// (silent) message boxes and skipped, never followed into a crash. Rule scripts are taken out:
// a script may loop for ever, which says nothing about the page builder.
// Each input gets a page of its own, torn down with its script engine before the next: the
// engine keeps pointers to its own allocations only in memory it maps itself, which the leak
// checker does not scan, so an engine kept across inputs would show every one as lost.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/settingscontainerwidget.h"
#include "silentuserdialogs.h"

namespace {

QJsonValue withoutScripts(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray()) {
            array.append(withoutScripts(element));
        }
        return array;
    }
    if (!value.isObject()) {
        return value;
    }
    QJsonObject object = value.toObject();
    object.remove(QStringLiteral("onValueChanged"));
    object.remove(QStringLiteral("onFocusOut"));
    object.remove(QStringLiteral("onValueWritten"));
    for (auto it = object.begin(); it != object.end(); ++it) {
        it.value() = withoutScripts(it.value());
    }
    return object;
}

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
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    QJsonArray page;
    if (document.isArray()) {
        page = withoutScripts(document.array()).toArray();
    } else if (document.isObject()) {
        page.append(withoutScripts(document.object()));
    }
    auto host = std::make_unique<QWidget>();
    auto container = std::make_unique<SettingsContainerWidget>();
    container->setTargetLayout(new QVBoxLayout(host.get()));
    container->setDialogs(silentDialogs);
    container->setSettings(page);
    container->writeOrder();
    container->readOrder();
    container->setLanguage(QStringLiteral("ja"));
    container->setLanguage(QStringLiteral("en"));
    container->forEach([](ParameterRecord* record) {
        record->groupTitle();
        record->setLocalValue(record->defaultValue());
        record->reset();
    });
    container->updateDependencies();
    container->setSettings(QJsonArray());
    container.reset();
    host.reset();
    // The engine goes by deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
