#include "app/profilereferences.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QString>

namespace ProfileReferences {

namespace {

enum class Kind
{
    Number,
    Text
};

/// A reference body taken apart: where the value comes from and what stands in for it (empty
/// without a default).
struct Body
{
    QByteArray source;
    QByteArray key;
    QByteArray defaultText;
};

Body parseBody(const QByteArray& body)
{
    Body parsed;
    const QList<QByteArray> parts = body.trimmed().split('.');
    if (parts.size() < 2) {
        return parsed;
    }
    parsed.source = parts.at(0).trimmed().toLower();
    const QList<QByteArray> pieces = parts.at(1).split(':');
    parsed.key = pieces.at(0).trimmed();
    if (pieces.size() > 1) {
        // The default is inserted as written: it already stands in JSON form in the text.
        parsed.defaultText = pieces.at(1);
    }
    return parsed;
}

std::optional<ReferenceResolver::Value> lookUp(const Body& body, ReferenceResolver& resolver)
{
    if (body.source == "information") {
        return resolver.information(body.key);
    }
    if (body.source == "parameter") {
        return resolver.parameter(body.key);
    }
    if (body.source == "setting") {
        return resolver.setting(body.key);
    }
    return std::nullopt;
}

QByteArray resolve(const QByteArray& text, Kind kind, ReferenceResolver& resolver)
{
    const Body body = parseBody(text);
    const std::optional<ReferenceResolver::Value> value = lookUp(body, resolver);
    if (!value) {
        return body.defaultText;
    }
    return kind == Kind::Number ? QByteArray::number(value->number)
                                : jsonStringContent(value->text);
}

QByteArray bareValue(const QByteArray& reference, ReferenceResolver& resolver, int depth);

/// `body` with every bracket pair in it replaced by the value of that inner reference, as it
/// stands inside a JSON string: a text without its quotes.
QByteArray expandInner(const QByteArray& body, ReferenceResolver& resolver, int depth)
{
    QByteArray result;
    int position = 0;
    while (position < body.size()) {
        const QPair<int, int> pair = findBracketPair(body, '<', '>', position);
        if (pair.first < 0 || pair.second < 0) {
            break;
        }
        result += body.mid(position, pair.first - position);
        result += bareValue(body.mid(pair.first, pair.second - pair.first + 1), resolver, depth);
        position = pair.second + 1;
    }
    result += body.mid(position);
    return result;
}

/// The value of `reference`, a text one without its quotes; inner references first.
QByteArray bareValue(const QByteArray& reference, ReferenceResolver& resolver, int depth)
{
    if (reference.size() <= 3) {
        return QByteArray();
    }
    QByteArray body = reference.mid(2, reference.size() - 3);
    if (body.contains('<')) {
        if (depth >= kMaxNesting) {
            return reference;
        }
        body = expandInner(body, resolver, depth + 1);
    }
    body = body.trimmed();
    switch (reference.at(1)) {
        case '!':
            return resolveReferenceText(body, resolver);
        case '%':
            return resolveReferenceNumber(body, resolver);
        case '&':
            return resolveReferenceFlag(body, resolver);
        default:
            return QByteArray();
    }
}

bool isQuotedReference(const QByteArray& text, QPair<int, int> pair, int from)
{
    return pair.first > from && pair.second >= 0 && pair.second + 1 < text.size() &&
           text.at(pair.first - 1) == '"' && text.at(pair.second + 1) == '"';
}

}  // namespace

QJsonArray expandProfileReferences(const QJsonArray& array, ReferenceResolver& resolver)
{
    const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Indented);
    const QJsonDocument expanded = QJsonDocument::fromJson(expandReferencesInText(text, resolver));
    return expanded.isArray() ? expanded.array() : QJsonArray();
}

QByteArray expandReferencesInText(const QByteArray& text, ReferenceResolver& resolver)
{
    // Each reference is looked up once: a parameter costs an exchange with the sensor.
    QHash<QByteArray, QByteArray> values;
    QByteArray result;
    int position = 0;
    // The text is walked once; nothing inserted is ever looked at again.
    while (position < text.size()) {
        const QPair<int, int> pair = findBracketPair(text, '<', '>', position);
        if (!isQuotedReference(text, pair, position)) {
            break;
        }
        const QByteArray reference = text.mid(pair.first, pair.second - pair.first + 1);
        auto value = values.constFind(reference);
        if (value == values.constEnd()) {
            value = values.insert(reference, evaluateReference(reference, resolver));
        }
        result += text.mid(position, pair.first - 1 - position);
        result += *value;
        position = pair.second + 2;
    }
    result += text.mid(position);
    return result;
}

QByteArray evaluateReference(const QByteArray& reference, ReferenceResolver& resolver)
{
    const QByteArray value = bareValue(reference, resolver, 0);
    if (reference.size() > 3 && reference.at(1) == '!') {
        return '"' + value + '"';
    }
    return value;
}

QByteArray resolveReferenceNumber(const QByteArray& body, ReferenceResolver& resolver)
{
    return resolve(body, Kind::Number, resolver);
}

QByteArray resolveReferenceFlag(const QByteArray& body, ReferenceResolver& resolver)
{
    const QByteArray trimmed = body.trimmed();
    if (!trimmed.startsWith('~')) {
        return resolve(trimmed, Kind::Number, resolver);
    }
    const QByteArray value = resolve(trimmed.mid(1), Kind::Number, resolver);
    // Nothing stays nothing: a reference without value and without default is no flag.
    if (value.isEmpty()) {
        return value;
    }
    return value.trimmed().toLongLong() == 0 ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

QByteArray resolveReferenceText(const QByteArray& body, ReferenceResolver& resolver)
{
    return resolve(body, Kind::Text, resolver);
}

QPair<int, int> findBracketPair(const QByteArray& text, char opening, char closing, int from)
{
    int depth = 0;
    int start = -1;
    for (int i = qMax(0, from); i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == opening) {
            if (depth == 0) {
                start = i;
            }
            ++depth;
        } else if (c == closing) {
            --depth;
            if (depth == 0 && start >= 0) {
                return qMakePair(start, i);
            }
        }
    }
    return qMakePair(start, -1);
}

QByteArray jsonStringContent(const QByteArray& utf8)
{
    // Qt's writer escapes what JSON asks of a string; the array around the one string is cut off.
    const QByteArray array =
        QJsonDocument(QJsonArray{QString::fromUtf8(utf8)}).toJson(QJsonDocument::Compact);
    return array.mid(2, array.size() - 4);
}

}  // namespace ProfileReferences
