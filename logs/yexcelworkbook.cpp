#include "logs/yexcelworkbook.h"

namespace YExcel {

namespace {

template <typename Records>
quint32 sumOfSizes(Records& records)
{
    quint32 size = 0;
    for (auto& record : records) {
        size += record.recordSize();
    }
    return size;
}

template <typename Records>
quint32 writeAll(Records& records, char* buffer)
{
    quint32 written = 0;
    for (auto& record : records) {
        written += record.writeTo(buffer + written);
    }
    return written;
}

}  // namespace

Workbook::Workbook()
{
    bof.version = 0x0600;
    bof.streamType = 0x0005;
    bof.build = 6560;
    bof.year = 1997;
    bof.historyFlags = 0x0000C0C9;
    bof.lowestVersion = 0x00000306;

    window1.horizontalPosition = 120;
    window1.verticalPosition = 120;
    window1.width = 15135;
    window1.height = 9300;
    window1.optionFlags = 0x0038;
    window1.activeSheet = 0;
    window1.firstVisibleTab = 0;
    window1.selectedSheetCount = 1;
    window1.tabBarRatio = 600;
}

quint32 Workbook::size()
{
    return bof.recordSize() + window1.recordSize() + sumOfSizes(fonts) + sumOfSizes(xfs) +
           sumOfSizes(styles) + sumOfSizes(boundSheets) + sharedStringTable.recordSize() +
           eof.recordSize();
}

quint32 Workbook::writeTo(char* buffer, quint32 offset)
{
    char* at = buffer + offset;
    quint32 written = bof.writeTo(at);
    written += window1.writeTo(at + written);
    written += writeAll(fonts, at + written);
    written += writeAll(xfs, at + written);
    written += writeAll(styles, at + written);
    written += writeAll(boundSheets, at + written);
    written += sharedStringTable.writeTo(at + written);
    written += eof.writeTo(at + written);
    return written;
}

}  // namespace YExcel
