#ifndef YEXCELBOF_H
#define YEXCELBOF_H

#include "logs/yexcelrecord.h"

namespace YExcel {

/// Opens the workbook globals (stream type 0x0005) or a sheet (0x0010).
class BOF : public Record
{
public:
    BOF();

    quint16 version = 0;
    quint16 streamType = 0;
    quint16 build = 0;
    quint16 year = 0;
    quint32 historyFlags = 0;
    quint32 lowestVersion = 0;

protected:
    void buildData(DataWriter& writer) override;
    bool takeData(DataReader& reader) override;
};

}  // namespace YExcel

#endif
