#ifndef REGIONFIELDREADER_H
#define REGIONFIELDREADER_H

#include <QByteArray>

/// Reads the fixed-width fields of a region string one after another.
class RegionFieldReader
{
public:
    explicit RegionFieldReader(const QByteArray& text, int position = 0);

    /// Fields at or beyond the end of the text, and fields that are no number, read as 0.
    qint64 readUnsigned(int width);
    /// A leading "-" or "+" is the sign and is read in addition to the width.
    qint64 readSigned(int width);

    int position() const { return m_position; }
    bool atEnd() const { return m_position >= m_text.size(); }

private:
    QByteArray m_text;
    int m_position;
};

#endif
