#ifndef FRAMEWORKRESOURCES_H
#define FRAMEWORKRESOURCES_H

/// Registers the framework's images; they live in a static library, so nothing else does.
/// Safe to call any number of times.
void initFrameworkResources();

#endif
