#ifndef SKARNELRESOURCES_H
#define SKARNELRESOURCES_H

/// Registers the main collection (application icon, style sheet); it lives in a static library,
/// so nothing else does. Safe to call any number of times, also before the application object.
void initSkarnelResources();

#endif
