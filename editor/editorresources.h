#ifndef EDITORRESOURCES_H
#define EDITORRESOURCES_H

/// Registers the editor's icons (":/ControlsTable/...", ":/RegionTypeWidget/...",
/// ":/AreaTeachingWidget/...", ":/AreaViewWidget/..."); a resource collection in a static
/// library is not registered by itself. Safe to call any number of times.
void initEditorResources();

#endif
