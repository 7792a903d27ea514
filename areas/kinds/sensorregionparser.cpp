#include "areas/kinds/sensorregionparser.h"

SensorRegionParser::~SensorRegionParser() = default;

SensorRegionParser& SensorRegionParser::operator=(const SensorRegionParser& other)
{
    m_converter = other.m_converter;
    return *this;
}
