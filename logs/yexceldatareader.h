#ifndef YEXCELDATAREADER_H
#define YEXCELDATAREADER_H

#include <QByteArray>
#include <vector>

namespace YExcel {

/// Takes little-endian fields out of a record's data. Reading past the end yields zeros and
/// marks the reader failed, so a short record never reads outside its data.
class DataReader
{
public:
    explicit DataReader(const std::vector<char>& data)
        : m_data(data)
    {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    QByteArray bytes(quint32 size);
    void skip(quint32 size);

    quint32 position() const { return m_position; }
    quint32 remaining() const { return static_cast<quint32>(m_data.size()) - m_position; }
    bool atEnd() const { return m_position == m_data.size(); }
    bool failed() const { return m_failed; }
    /// True when every read fitted and the whole data was taken.
    bool complete() const { return !m_failed && atEnd(); }

private:
    const char* take(quint32 size);

    const std::vector<char>& m_data;
    quint32 m_position = 0;
    bool m_failed = false;
};

}  // namespace YExcel

#endif
