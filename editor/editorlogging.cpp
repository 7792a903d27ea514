#include "editor/editorlogging.h"

Q_LOGGING_CATEGORY(lcEditor, "skarnel.editor")
