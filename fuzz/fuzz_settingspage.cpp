// Arbitrary page descriptions built into a page, their rules included: malformed blocks are
// reported through the (silent) message boxes and skipped, never followed into a crash, and
// rules that feed each other end. A sensor stand-in answers the page's questions from the
// input. What the page then shows must be consistent: the write and read orders hold each
// setting once, a refresh of the whole page changes a bounded number of settings, and every
// editor, after the rules have run, holds a value it keeps (putting it back changes nothing
// and reports nothing).
// A script may loop for ever, which says nothing about the page: each call of this harness
// into the page gets a short time, after which its script engine is interrupted.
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
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "descriptioninput.h"
#include "framework/dependencyresolver.h"
#include "framework/scriptengine.h"
#include "framework/settingfield.h"
#include "framework/settingscontainerwidget.h"
#include "silentuserdialogs.h"

namespace {

/// Interrupts an engine when a call runs past its time.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] { run(); })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void arm(ScriptEngine* engine)
    {
        engine->setInterrupted(false);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_engine = engine;
        m_deadline = std::chrono::steady_clock::now() + kCallTime;
        m_wake.notify_all();
    }
    void disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_engine = nullptr;
    }

private:
    static constexpr std::chrono::milliseconds kCallTime{50};

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit) {
            if (!m_engine) {
                m_wake.wait(lock);
                continue;
            }
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_engine &&
                std::chrono::steady_clock::now() >= m_deadline) {
                m_engine->setInterrupted(true);
                m_engine = nullptr;
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    ScriptEngine* m_engine = nullptr;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_quit = false;
    std::thread m_thread;
};

/// A sensor whose answers depend on the names asked about and on the input's first byte.
class InputResolver : public DependencyResolver
{
public:
    explicit InputResolver(uint8_t seed)
        : m_seed(seed)
    {}
    bool checkDependency(const QJsonObject& block) override
    {
        return answer(block.value(QStringLiteral("parameter")).toString().toLatin1(), 0);
    }
    bool isParameterSupported(const QByteArray& name) override { return answer(name, 1); }
    QVariant readParameterValue(const QByteArray& name) override
    {
        return answer(name, 2) ? QVariant(int(qHash(name) % 100)) : QVariant();
    }

private:
    bool answer(const QByteArray& name, int question) const
    {
        return ((qHash(name) >> question) ^ m_seed) & 1u;
    }
    uint8_t m_seed;
};

SilentUserDialogs* silentDialogs = nullptr;
Watchdog* watchdog = nullptr;

template <typename Call>
void timed(SettingsContainerWidget* container, Call call)
{
    watchdog->arm(container->engine());
    call();
    watchdog->disarm();
}

bool sameRecords(SettingsContainerWidget::Records a, SettingsContainerWidget::Records b)
{
    const auto byAddress = [](const SettingsContainerWidget::Record& x,
                              const SettingsContainerWidget::Record& y) {
        return x.data() < y.data();
    };
    std::sort(a.begin(), a.end(), byAddress);
    std::sort(b.begin(), b.end(), byAddress);
    return a == b;
}

}  // namespace

// Qt is built without frame pointers: only the slow unwinder sees far enough into Qt for the
// suppressions of its own leaks (its JSON parser's, the offscreen platform's) to match, and it
// made every allocation ten times as slow. Fuzzing goes without the leak check; the replay in
// the test suite checks for leaks with the slow unwinder, as the gui tests do.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QApplication application(*argc, *argv);
    silentDialogs = new SilentUserDialogs;
    watchdog = new Watchdog;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonArray description = descriptionInput(data, size);
    InputResolver resolver(size > 0 ? data[0] : 0);
    auto host = std::make_unique<QWidget>();
    auto container = std::make_unique<SettingsContainerWidget>();
    SettingsContainerWidget* page = container.get();
    page->setTargetLayout(new QVBoxLayout(host.get()));
    page->setDialogs(silentDialogs);
    page->setDependencyResolver(&resolver);
    timed(page, [page, &description] { page->setSettings(description); });

    const SettingsContainerWidget::Records records = page->records();
    if (!sameRecords(page->writeOrder(), records) || !sameRecords(page->readOrder(), records)) {
        __builtin_trap();
    }
    timed(page, [page] {
        page->setLanguage(QStringLiteral("ja"));
        page->setLanguage(QStringLiteral("en"));
    });
    for (const SettingsContainerWidget::Record& record : records) {
        ParameterRecord* r = record.data();
        timed(page, [r] {
            r->groupTitle();
            r->setLocalValue(r->defaultValue());
        });
        timed(page, [page, r] { page->onValueWritten(r, r->localValue()); });
        timed(page, [page, r] { page->onFocusOut(r); });
        timed(page, [r] { r->reset(); });
    }
    timed(page, [page] { page->updateDependencies(); });
    // However the rules feed each other, a refresh runs a bounded number of them, and every
    // change it reports comes from one of those runs or from the setting refreshed.
    int changes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        page, &SettingsContainerWidget::settingFieldChanged, [&changes] { ++changes; });
    timed(page, [page] { page->refreshValues(); });
    QObject::disconnect(counting);
    // (An editor may report one change twice, as the slave list does.)
    const qint64 bound =
        2 * qint64(qMax(1, records.size())) * SettingsContainerWidget::kMaxRuleRuns +
        records.size();
    if (changes > bound) {
        __builtin_trap();
    }

    for (const SettingsContainerWidget::Record& record : records) {
        SettingField* field = record->parameter();
        if (!field) {
            continue;
        }
        const QVariant shown = field->localValue();
        bool reported = false;
        const QMetaObject::Connection watch = QObject::connect(
            field, &SettingField::localValueChanged, [&reported] { reported = true; });
        timed(page, [field, &shown] { field->setLocalValue(shown); });
        QObject::disconnect(watch);
        if (reported || field->localValue() != shown) {
            __builtin_trap();
        }
    }

    timed(page, [page] { page->setSettings(QJsonArray()); });
    container.reset();
    host.reset();
    // The engine goes by deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
