// Arbitrary page descriptions built into a page: malformed blocks are reported through the
// (silent) message boxes and skipped, never followed into a crash. Rule scripts are taken out:
// a script may loop for ever, which says nothing about the page builder.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWidget>
#include <cstddef>
#include <cstdint>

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
QWidget* host = nullptr;
SettingsContainerWidget* container = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QApplication application(*argc, *argv);
    silentDialogs = new SilentUserDialogs;
    host = new QWidget;
    container = new SettingsContainerWidget;
    container->setTargetLayout(new QVBoxLayout(host));
    container->setDialogs(silentDialogs);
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
    return 0;
}
