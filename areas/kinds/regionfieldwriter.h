#ifndef REGIONFIELDWRITER_H
#define REGIONFIELDWRITER_H

#include <QByteArray>

/// Builds a region string field by field and remembers whether every value fit its field.
class RegionFieldWriter
{
public:
    RegionFieldWriter() = default;
    explicit RegionFieldWriter(char letter);

    void appendUnsigned(qint64 value, int width);
    /// A negative value takes one character more than the width, for its sign.
    void appendSigned(qint64 value, int width);

    QByteArray text() const { return m_text; }
    /// False once a value was cut to its field or written without its sign.
    bool fits() const { return m_fits; }
    /// Hands the text out, telling `fits` (when given) whether it says what was asked.
    QByteArray finish(bool* fits) const;

private:
    QByteArray m_text;
    bool m_fits = true;
};

#endif
