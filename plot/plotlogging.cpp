#include "plot/plotlogging.h"

Q_LOGGING_CATEGORY(lcPlot, "skarnel.plot")
