#ifndef PANELSRESOURCES_H
#define PANELSRESOURCES_H

/// Registers the pictures of the sensor tool panels; they live in a static library, so nothing
/// else does. Safe to call any number of times.
void initPanelsResources();

#endif
