#ifndef EDITORRESOURCES_H
#define EDITORRESOURCES_H

/// Registers the editor's images; they live in a static library, so nothing else does.
/// Safe to call any number of times.
void initEditorResources();

#endif
