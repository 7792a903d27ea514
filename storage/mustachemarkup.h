#ifndef MUSTACHEMARKUP_H
#define MUSTACHEMARKUP_H

#include <QString>

namespace Mustache {

/// Replaces "&", "<", ">" and the double quote by their entities; the apostrophe stays, so
/// templates must not put values inside single-quoted attributes.
QString escapeMarkup(const QString& text);
/// Turns "&lt;", "&gt;", "&quot;" and, last, "&amp;" back into characters.
QString unescapeMarkup(const QString& text);

}  // namespace Mustache

#endif
