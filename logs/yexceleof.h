#ifndef YEXCELEOF_H
#define YEXCELEOF_H

#include "logs/yexcelrecord.h"

namespace YExcel {

/// Closes the workbook globals or a sheet; it has no data.
class YEOF : public Record
{
public:
    YEOF();
};

}  // namespace YExcel

#endif
