#include "panels/panelslogging.h"

Q_LOGGING_CATEGORY(lcPanels, "skarnel.panels")
