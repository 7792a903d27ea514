#include "logs/yexcelbof.h"

namespace YExcel {

BOF::BOF()
    : Record(0x0809, 16)
{}

void BOF::buildData(DataWriter& writer)
{
    writer.u16(version);
    writer.u16(streamType);
    writer.u16(build);
    writer.u16(year);
    writer.u32(historyFlags);
    writer.u32(lowestVersion);
}

bool BOF::takeData(DataReader& reader)
{
    version = reader.u16();
    streamType = reader.u16();
    build = reader.u16();
    year = reader.u16();
    historyFlags = reader.u32();
    lowestVersion = reader.u32();
    return true;
}

}  // namespace YExcel
