#ifndef YEXCELDATAWRITER_H
#define YEXCELDATAWRITER_H

#include <QByteArray>
#include <vector>

namespace YExcel {

/// Appends little-endian fields to a record's data.
class DataWriter
{
public:
    explicit DataWriter(std::vector<char>& data)
        : m_data(data)
    {}

    void u8(quint8 value);
    void u16(quint16 value);
    void u32(quint32 value);
    void f64(double value);
    void bytes(const char* data, size_t size);
    void bytes(const QByteArray& data)
    {
        bytes(data.constData(), static_cast<size_t>(data.size()));
    }
    /// The offset the next byte goes to.
    quint32 position() const { return static_cast<quint32>(m_data.size()); }

private:
    std::vector<char>& m_data;
};

}  // namespace YExcel

#endif
