#ifndef YEXCELSHORTSTRING_H
#define YEXCELSHORTSTRING_H

#include <QByteArray>
#include <QString>

#include "logs/yexceldatareader.h"
#include "logs/yexceldatawriter.h"

namespace YExcel {

/// A name inside a record: a 1-byte character count, an option byte (0 for 8-bit, 1 for
/// 16-bit characters) and the characters.
class ShortString
{
public:
    /// The count is one byte: a longer text cannot be stored and is refused.
    static constexpr int kMaxLength = 255;

    ShortString() = default;

    /// Stores 8-bit text; false, changing nothing, when it is too long.
    bool setNarrow(const QByteArray& text);
    /// Stores 16-bit text; false, changing nothing, when it is too long.
    bool setWide(const QString& text);

    bool isWide() const { return m_wide; }
    const QByteArray& narrow() const { return m_narrow; }
    const QString& wide() const { return m_wideText; }
    int length() const { return m_wide ? m_wideText.size() : m_narrow.size(); }
    /// The bytes it takes in a record.
    quint32 size() const { return 2 + static_cast<quint32>(length()) * (m_wide ? 2 : 1); }

    void write(DataWriter& writer) const;
    bool read(DataReader& reader);

    bool operator==(const ShortString& other) const;
    bool operator!=(const ShortString& other) const { return !(*this == other); }

private:
    QByteArray m_narrow;
    QString m_wideText;
    bool m_wide = false;
};

}  // namespace YExcel

#endif
