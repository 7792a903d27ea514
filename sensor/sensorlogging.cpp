#include "sensor/sensorlogging.h"

Q_LOGGING_CATEGORY(lcSensor, "skarnel.sensor")
