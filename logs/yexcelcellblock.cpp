#include "logs/yexcelcellblock.h"

#include <QtEndian>

namespace YExcel {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

CellBlock::CellBlock() = default;

Record* CellBlock::selected()
{
    switch (selector) {
        case kFormulaCode:
            return &formula;
        case kMulRkCode:
            return &mulRK;
        case kMulBlankCode:
            return &mulBlank;
        case kLabelSstCode:
            return &labelSST;
        case kBlankCode:
            return &blank;
        case kNumberCode:
            return &number;
        case kBoolErrCode:
            return &boolErr;
        case kRkCode:
            return &rk;
        default:
            return nullptr;
    }
}

Record* CellBlock::follower()
{
    if (selector != 0x0006) {
        return nullptr;
    }
    switch (formula.followerCode) {
        case 0x0221:
            return &formula.array;
        case 0x00BC:
            return &formula.shrFmla;
        case 0x04BC:
            return &formula.shrFmla1;
        case 0x0036:
            return &formula.table;
        default:
            return nullptr;
    }
}

quint32 CellBlock::size()
{
    Record* record = selected();
    if (!record) {
        return 0;
    }
    quint32 size = record->recordSize();
    if (Record* next = follower()) {
        size += next->recordSize();
    }
    if (selector == 0x0006 && !formula.string.text.isEmpty()) {
        size += formula.string.recordSize();
    }
    return size;
}

quint32 CellBlock::writeTo(char* buffer)
{
    Record* record = selected();
    if (!record) {
        return 0;
    }
    quint32 written = record->writeTo(buffer);
    if (Record* next = follower()) {
        written += next->writeTo(buffer + written);
    }
    if (selector == 0x0006 && !formula.string.text.isEmpty()) {
        written += formula.string.writeTo(buffer + written);
    }
    return written;
}

quint32 CellBlock::readFrom(const char* buffer, quint32 available)
{
    if (available < 4) {
        return 0;
    }
    const int previous = selector;
    selector = qFromLittleEndian<quint16>(buffer);
    Record* record = selected();
    const quint32 consumed = record ? record->readFrom(buffer, available) : 0;
    if (consumed == 0) {
        selector = previous;
        return 0;
    }
    if (selector != 0x0006) {
        return consumed;
    }
    quint32 total = consumed;
    formula.followerCode = kNone;
    formula.string.text.clear();
    if (available - total >= 4) {
        formula.followerCode = qFromLittleEndian<quint16>(buffer + total);
        Record* next = follower();
        const quint32 taken = next ? next->readFrom(buffer + total, available - total) : 0;
        if (taken == 0) {
            formula.followerCode = kNone;
        }
        total += taken;
    }
    if (available - total >= 4 && qFromLittleEndian<quint16>(buffer + total) == 0x0207) {
        total += formula.string.readFrom(buffer + total, available - total);
    }
    return total;
}

quint16 CellBlock::row() const
{
    switch (selector) {
        case 0x0006:
            return formula.row;
        case 0x00BD:
            return mulRK.row;
        case 0x00BE:
            return mulBlank.row;
        case 0x00FD:
            return labelSST.row;
        case 0x0201:
            return blank.row;
        case 0x0203:
            return number.row;
        case 0x0205:
            return boolErr.row;
        case 0x027E:
            return rk.row;
        default:
            return 0;
    }
}

}  // namespace YExcel
