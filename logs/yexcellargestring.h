#ifndef YEXCELLARGESTRING_H
#define YEXCELLARGESTRING_H

#include <QByteArray>
#include <QString>
#include <vector>

#include "logs/yexceldatareader.h"
#include "logs/yexceldatawriter.h"

namespace YExcel {

/// A shared string or style name: a 2-byte character count, an option byte (0 for 8-bit,
/// 1 for 16-bit characters) and the characters.
class LargeString
{
public:
    /// The count is two bytes. A longer text would wrap it and throw every later string of
    /// the table out of place, so it is refused.
    static constexpr int kMaxLength = 65535;

    LargeString() = default;

    /// Stores 8-bit text; false, changing nothing, when it is too long.
    bool setNarrow(const QByteArray& text);
    /// Stores 16-bit text; false, changing nothing, when it is too long.
    bool setWide(const QString& text);

    bool isWide() const { return m_wide; }
    const QByteArray& narrow() const { return m_narrow; }
    const QString& wide() const { return m_wideText; }
    int length() const { return m_wide ? m_wideText.size() : m_narrow.size(); }
    /// The bytes of the characters alone.
    quint32 characterBytes() const { return static_cast<quint32>(length()) * (m_wide ? 2 : 1); }
    /// The bytes it takes in a record, without repeated option bytes.
    quint32 size() const { return 3 + characterBytes(); }
    quint8 optionByte() const { return m_wide ? 1 : 0; }

    /// Writes the string; at each continuation offset that falls among its characters the
    /// option byte is written again, as the piece that begins there must start with it.
    void write(DataWriter& writer, const std::vector<quint32>& continuationOffsets = {}) const;
    /// The inverse of write: the option byte that begins a piece amid the characters is
    /// skipped, and rich-text runs and extension data are skipped.
    bool read(DataReader& reader, const std::vector<quint32>& continuationOffsets = {});

    bool operator==(const LargeString& other) const;
    bool operator!=(const LargeString& other) const { return !(*this == other); }

private:
    QByteArray m_narrow;
    QString m_wideText;
    bool m_wide = false;
};

}  // namespace YExcel

#endif
