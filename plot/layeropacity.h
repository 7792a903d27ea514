#ifndef LAYEROPACITY_H
#define LAYEROPACITY_H

/// The item opacity of area drawings for the panel's area opacity value, which reads as a
/// transparency in percent: 0 or less draws areas opaque (1), 100 or more hides them (0).
double areaItemOpacity(int areaOpacity);

#endif
