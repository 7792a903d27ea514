#ifndef SKARNELRESOURCES_H
#define SKARNELRESOURCES_H

/// Registers the main collection (icons, animations, style sheet) and the interface catalogues
/// (":/translations/en", ":/translations/ja"); they live in a static library,
/// so nothing else does. Safe to call any number of times, also before the application object.
void initSkarnelResources();

#endif
