#include "editor/editorresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initEditorResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(editor);
        return true;
    }();
    Q_UNUSED(registered)
}
