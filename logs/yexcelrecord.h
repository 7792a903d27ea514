#ifndef YEXCELRECORD_H
#define YEXCELRECORD_H

#include <QtGlobal>
#include <vector>

#include "logs/yexceldatareader.h"
#include "logs/yexceldatawriter.h"

namespace YExcel {

/// One record of a workbook stream: a code, its data, and the CONTINUE records that carry
/// data past the first 8224 bytes.
class Record
{
public:
    static constexpr quint16 kContinueCode = 0x003C;
    static constexpr quint32 kMaxPieceSize = 8224;

    explicit Record(quint16 code, quint32 dataSize = 0);
    virtual ~Record();
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;

    /// Parses one record of this code with its CONTINUE records from at most `available`
    /// bytes; returns the bytes consumed, or 0 when they hold no whole, well-formed record.
    virtual quint32 readFrom(const char* buffer, quint32 available);
    /// Builds the data from the fields and writes the record; the buffer must hold
    /// recordSize() bytes. Returns the bytes written.
    virtual quint32 writeTo(char* buffer);
    /// The data length, recomputed from the fields by records of variable length.
    virtual quint32 dataSize();
    /// The length on disk, every 4-byte record header included.
    virtual quint32 recordSize();

    quint16 code() const { return m_code; }
    const std::vector<char>& data() const { return m_data; }
    /// Offsets into the data at which CONTINUE records begin; empty for most records.
    const std::vector<quint32>& continuationOffsets() const { return m_continuationOffsets; }

protected:
    /// Appends the fields in data order.
    virtual void buildData(DataWriter& writer);
    /// Takes the fields out of the joined data; false when the data does not fit the layout.
    virtual bool takeData(DataReader& reader);

    quint16 m_code = 0;
    std::vector<char> m_data;
    quint32 m_dataSize = 0;
    quint32 m_recordSize = 4;
    std::vector<quint32> m_continuationOffsets;

private:
    std::vector<quint32> pieceStarts(quint32 size) const;
};

}  // namespace YExcel

#endif
