#include "areas/areaslogging.h"

Q_LOGGING_CATEGORY(lcAreas, "skarnel.areas")
