// Arbitrary profile text with references expanded over arbitrary source values: no crash, no
// endless expansion, and the output bounded by what the text and the values can give.
//
// Input: the text, then after each NUL byte one source value. A key picks its value by its
// hash; a key whose hash is odd has none, so that defaults are taken as well.
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <cstddef>
#include <cstdint>

#include "app/profilereferences.h"

namespace {

class FuzzResolver : public ReferenceResolver
{
public:
    explicit FuzzResolver(const QList<QByteArray>& values)
        : m_values(values)
    {}

    std::optional<Value> information(const QByteArray& key) override { return pick(key, 1); }
    std::optional<Value> parameter(const QByteArray& key) override { return pick(key, 2); }
    std::optional<Value> setting(const QByteArray& key) override
    {
        const auto value = pick(key, 3);
        return value ? value : std::optional<Value>(Value{});
    }

    int lookups = 0;

private:
    std::optional<Value> pick(const QByteArray& key, uint seed)
    {
        ++lookups;
        const uint hash = qHash(key, seed);
        if (m_values.isEmpty() || (hash & 1) != 0) {
            return std::nullopt;
        }
        const QByteArray& text = m_values.at(int((hash >> 1) % uint(m_values.size())));
        return Value{text, text.toLongLong()};
    }

    QList<QByteArray> m_values;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    QList<QByteArray> values = input.split('\0');
    const QByteArray text = values.takeFirst();
    int longest = 0;
    for (const QByteArray& value : values) {
        longest = qMax(longest, ProfileReferences::jsonStringContent(value).size());
    }

    FuzzResolver resolver(values);
    const QByteArray expanded = ProfileReferences::expandReferencesInText(text, resolver);
    // Every reference is read once at most, and nothing inserted is read again.
    if (resolver.lookups > text.count('<')) {
        __builtin_trap();
    }
    // A character of the text gives at most one value's worth.
    if (expanded.size() > qint64(text.size()) * (longest + 2) + 2) {
        __builtin_trap();
    }
    if (!text.contains('<') && expanded != text) {
        __builtin_trap();
    }

    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isArray()) {
        ProfileReferences::expandProfileReferences(document.array(), resolver);
    }
    return 0;
}
