#ifndef AREAINPUTMAPTABLE_H
#define AREAINPUTMAPTABLE_H

/// What the reports read of the area input map: which area each input pattern selects, in the
/// edited map and in the sensor's. The map belongs to a panel above this layer, which hands
/// itself in through this interface.
class AreaInputMapTable
{
public:
    virtual ~AreaInputMapTable() = default;

    /// The number of input patterns, numbered from 0.
    virtual int count() const = 0;
    /// The area the edited map gives an input; 0 outside the map.
    virtual int localArea(int input) const = 0;
    /// The area the sensor's map gives an input; 0 outside the map.
    virtual int remoteArea(int input) const = 0;
};

#endif
