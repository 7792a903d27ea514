#ifndef PROFILEREFERENCES_H
#define PROFILEREFERENCES_H

#include <QByteArray>
#include <QJsonArray>
#include <QPair>

#include "app/referenceresolver.h"

/// The value references of a sensor profile's arrays, expanded into the values they refer to.
///
/// A reference is a JSON string whose whole text is "<", a kind, "source.key[:default]" and
/// ">": kind "%" gives the value as a number, "&" the same or, after "~", its negation as 0/1,
/// "!" the value as a JSON string. The source is "information", "parameter" or "setting";
/// anything else, or a source without the value, gives the default as written.
///
/// Only the references written in the text are expanded: an inserted value is never read again,
/// however much it looks like a reference, so a value cannot expand itself without end nor stop
/// the expansion of the references after it. A reference inside another one (in its default,
/// say) is expanded first, and the outer one sees its value in place.
namespace ProfileReferences {

/// How deep references may sit inside each other; deeper ones are left as written.
constexpr int kMaxNesting = 16;

/// `array` with every reference expanded; an empty array when the expanded text is not an
/// array (a number reference without value or with a default that is no JSON value).
QJsonArray expandProfileReferences(const QJsonArray& array, ReferenceResolver& resolver);

/// `text` with each quoted reference replaced by its value, from the start of the text up to
/// the first pair of angle brackets that is not a quoted reference, which ends the expansion.
QByteArray expandReferencesInText(const QByteArray& text, ReferenceResolver& resolver);

/// What replaces the quoted reference `reference` ("<kind body>", without the quotes); empty
/// for an unknown kind or a reference of three characters or fewer.
QByteArray evaluateReference(const QByteArray& reference, ReferenceResolver& resolver);

/// The replacements of a reference body ("source.key[:default]") for the kinds "%", "&" and
/// "!"; the text is JSON-escaped and comes without its quotes.
QByteArray resolveReferenceNumber(const QByteArray& body, ReferenceResolver& resolver);
QByteArray resolveReferenceFlag(const QByteArray& body, ReferenceResolver& resolver);
QByteArray resolveReferenceText(const QByteArray& body, ReferenceResolver& resolver);

/// The positions of the first balanced pair of `opening` and `closing` at or after `from`:
/// (start, end); end is -1 when the text ends first, start is -1 when no pair opens.
QPair<int, int> findBracketPair(const QByteArray& text, char opening, char closing, int from = 0);

/// `utf8` as the inside of a JSON string: quotes, backslashes and control characters escaped,
/// bytes that are no UTF-8 replaced.
QByteArray jsonStringContent(const QByteArray& utf8);

}  // namespace ProfileReferences

#endif
