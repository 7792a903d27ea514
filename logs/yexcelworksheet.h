#ifndef YEXCELWORKSHEET_H
#define YEXCELWORKSHEET_H

#include <vector>

#include "logs/yexcelbof.h"
#include "logs/yexceleof.h"
#include "logs/yexcelrecord.h"

namespace YExcel {

/// One sheet: BOF, INDEX, DIMENSIONS, the cells in blocks of 32 rows, WINDOW2 and EOF.
class Worksheet
{
public:
    class Dimensions : public Record
    {
    public:
        Dimensions();
        quint32 firstRow = 0;
        quint32 lastRowPlusOne = 0;
        quint16 firstColumn = 0;
        quint16 lastColumnPlusOne = 0;
        quint16 reserved = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class Index : public Record
    {
    public:
        Index();
        quint32 dataSize() override;
        quint32 reserved1 = 0;
        quint32 firstRow = 0;
        quint32 lastRowPlusOne = 0;
        quint32 reserved2 = 0;
        /// The stream offset of each row block's DBCELL.
        std::vector<quint32> positions;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class Window2 : public Record
    {
    public:
        static constexpr quint16 kSelected = 0x0200;
        Window2();
        quint16 optionFlags = 0x06B6;
        quint16 topRow = 0;
        quint16 leftColumn = 0;
        /// 64 is the system's window text colour.
        quint16 gridLineColour = 64;
        quint16 reserved1 = 0;
        quint16 pageBreakZoom = 0;
        quint16 normalZoom = 0;
        quint32 reserved2 = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    /// The sheet's cells as blocks of up to 32 rows (yexcelrowblock.h defines a block).
    class CellTable
    {
    public:
        class RowBlock;

        CellTable();
        ~CellTable();
        CellTable(const CellTable& other);
        CellTable& operator=(const CellTable& other);

        quint32 size();
        /// Writes every block at buffer + offset; returns the bytes written.
        quint32 writeTo(char* buffer, quint32 offset = 0);

        std::vector<RowBlock> rowBlocks;
    };

    Worksheet();

    /// The bytes the sheet takes in the stream.
    quint32 size();
    /// Writes the sheet at buffer + offset; returns the bytes written.
    quint32 writeTo(char* buffer, quint32 offset = 0);

    BOF bof;
    Index index;
    Dimensions dimensions;
    CellTable cellTable;
    Window2 window2;
    YEOF eof;
};

}  // namespace YExcel

#endif
