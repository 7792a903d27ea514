#ifndef AREAPACKETLAYOUT_H
#define AREAPACKETLAYOUT_H

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <memory>
#include <vector>

#include "sensor/converter.h"

class AreaObject;
class AreaParameterFormatter;
class KivInformation;

/// The parameter layouts a sensor takes and the region packets of an area in them. The area
/// write and the command script both build their packets here, so the script holds exactly
/// what a write sends.
class AreaPacketLayout
{
public:
    AreaPacketLayout();
    ~AreaPacketLayout();

    /// The layout of the region parameter block, and the command variant (no sensor: default).
    static int regionReceptionMode(const KivInformation* information);
    /// The layout of the area parameter block (16: none).
    static int areaReceptionMode(const KivInformation* information);
    /// The owned formatter of that code, or null.
    AreaParameterFormatter* formatter(int code) const;

    /// Region id to packet for every region of `area`, in the sensor's layouts; `cutRegions`
    /// as for AreaReadWriter::buildRegionPackets.
    QMap<int, QByteArray> packets(const QSharedPointer<AreaObject>& area,
                                  const KivInformation& information, const Converter& converter,
                                  QSet<int>* cutRegions = nullptr) const;

    /// The position of the first region the sensor could not take, -1 when it takes all:
    /// a value that did not fit its field (`cutRegions` of `packets`), or a region whose id is
    /// not its position.
    static int refusedPosition(const QMap<int, QByteArray>& packets, const QSet<int>& cutRegions);

private:
    std::vector<std::unique_ptr<AreaParameterFormatter>> m_formatters;
};

#endif
