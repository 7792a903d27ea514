#include "logs/yexceleof.h"

namespace YExcel {

YEOF::YEOF()
    : Record(0x000A, 0)
{}

}  // namespace YExcel
