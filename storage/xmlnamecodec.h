#ifndef XMLNAMECODEC_H
#define XMLNAMECODEC_H

#include <QString>

/// Turns parameter names into XML element names and back. Letters, digits, "_", "-" and "."
/// of ASCII stay as they are, so the names of the usual parameters read the same in the file;
/// every other character, and a "_" before an "x", is written as "_x" + four hexadecimal
/// digits of its UTF-16 unit + "_".
class XmlNameCodec
{
public:
    /// A valid XML name for a non-empty name.
    static QString encode(const QString& name);
    static QString decode(const QString& name);
};

#endif
