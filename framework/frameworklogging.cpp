#include "framework/frameworklogging.h"

Q_LOGGING_CATEGORY(lcFramework, "skarnel.framework")
