#include "emulatormodel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

int hexValue(const EmulatorModel& model, const char* key, const char* fallback)
{
    return model.informationValue(key, fallback).toInt(nullptr, 16);
}

int decimalValue(const EmulatorModel& model, const char* key, const char* fallback)
{
    return model.informationValue(key, fallback).toInt(nullptr, 10);
}

QByteArray hex4(int value)
{
    return QByteArray::number(qBound(0, value, 0xFFFF), 16).toUpper().rightJustified(4, '0');
}

// A default region: the packet head as written, then a range profile that reaches `far`
// millimetres (and starts at `near` for a "Y" profile) on every area step.
QByteArray defaultPacket(const EmulatorModel& model, const QJsonObject& region)
{
    const QByteArray area = QByteArray::number(region.value("area").toInt()).rightJustified(2, '0');
    const QByteArray number = QByteArray::number(region.value("region").toInt(), 16).toUpper();
    QByteArray packet = area + number + region.value("head").toString().toLatin1() + ':';
    const bool detached = region.value("profile").toString() == QLatin1String("Y");
    packet += detached ? 'Y' : 'X';
    const int near = region.value("near").toInt() / model.rangeResolution;
    const int far = region.value("far").toInt() / model.rangeResolution;
    for (int step = 0; step < model.areaSteps(); ++step) {
        if (detached) {
            packet += hex4(near);
        }
        packet += hex4(far);
    }
    return packet;
}

}  // namespace

QByteArray EmulatorModel::informationValue(const QByteArray& key, const QByteArray& fallback) const
{
    for (const InformationEntry& entry : information) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return fallback;
}

bool loadEmulatorModel(const QString& path, EmulatorModel* model, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read model %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error =
            QStringLiteral("model %1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    EmulatorModel m;
    const QJsonArray information = root.value("information").toArray();
    for (const QJsonValue& value : information) {
        const QJsonObject entry = value.toObject();
        m.information.append({entry.value("key").toString().toLatin1(),
                              entry.value("type").toInt(5),
                              entry.value("value").toString().toLatin1()});
    }
    const QJsonArray parameters = root.value("parameters").toArray();
    for (const QJsonValue& value : parameters) {
        const QJsonObject entry = value.toObject();
        ParameterDefinition p;
        p.key = entry.value("key").toString().toLatin1();
        p.type = entry.value("type").toInt(1);
        p.length = entry.value("length").toInt(1);
        const QString access = entry.value("access").toString("U");
        p.access = access.isEmpty() ? 'U' : access.at(0).toLatin1();
        p.value = entry.value("value").toString().toLatin1();
        p.readOnly = entry.value("read_only").toBool(false);
        if (p.key.isEmpty() || p.length < 1 || p.length > 255) {
            *error =
                QStringLiteral("model %1: parameter \"%2\" needs a key and a length of 1 to 255")
                    .arg(path, QString::fromLatin1(p.key));
            return false;
        }
        m.parameters.append(p);
    }
    m.identity = root.value("identity").toString("firmware 1.0.0").toLatin1();
    m.scanPeriodMicros = qint64(qMax(1, root.value("scan_period_ms").toInt(25))) * 1000;
    m.slaveCount = qMax(0, root.value("slaves").toInt(0));
    m.logRecords = qMax(0, root.value("log_records").toInt(0));
    m.correctionEntries = qMax(0, root.value("correction_entries").toInt(256));
    m.jTable = root.value("j_table").toBool(false);
    m.activeArea = root.value("active_area").toInt(1);

    m.frontStep = hexValue(m, "front_step", "10E");
    m.totalSteps = hexValue(m, "num_steps", "2D0");
    m.firstStep = hexValue(m, "first_step", "000");
    m.lastStep = hexValue(m, "last_step", "21C");
    const bool variableResolution = decimalValue(m, "supports_variable_resolution", "0") == 1;
    m.areaFirstStep = variableResolution ? hexValue(m, "area_first_step", "000") : m.firstStep;
    m.areaLastStep = variableResolution ? hexValue(m, "area_last_step", "10E") : m.lastStep;
    m.rangeResolution = qMax(1, hexValue(m, "range_resolution", "1"));
    m.maxRange = hexValue(m, "max_range", "1770") * m.rangeResolution;
    m.maxAreas = decimalValue(m, "max_areas", "32");
    m.maxRegions = hexValue(m, "max_regions", "3");
    const QByteArray inputs = m.informationValue("input_count", QByteArray());
    m.inputCount =
        inputs.isEmpty()
            ? int(std::floor(std::log(double(qMax(1, m.maxAreas))) / std::log(2.0) + 0.5))
            : inputs.toInt(nullptr, 16);
    m.variableArea = decimalValue(m, "supports_variable_area", "0") == 1;
    m.masterSlave = decimalValue(m, "supports_master_slave", "0") > 0;
    m.areaInputMap = decimalValue(m, "supports_input_area_map", "0") > 0;
    m.areaCommit = decimalValue(m, "supports_area_commit", "0") > 0;
    // The first capability in this order picks the region block: retro-reflector mode, extended
    // hysteresis (with the variable-area switches when supported), rain filter on sensors
    // with excluded regions, minimum region width, else the plain delays and hysteresis.
    if (decimalValue(m, "supports_retro_mode", "0") > 0) {
        m.regionBlockWidth = 9;
    } else if (decimalValue(m, "supports_hysteresis_ext", "0") > 0) {
        m.regionBlockWidth = decimalValue(m, "supports_variable_area", "0") > 0 ? 16 : 13;
    } else if (decimalValue(m, "supports_excluded", "0") > 0) {
        m.regionBlockWidth = 10;
    } else if (decimalValue(m, "supports_region_minwidth", "0") > 0) {
        m.regionBlockWidth = 11;
    }
    m.areaBlockWidth = decimalValue(m, "supports_multiple_sections", "0") > 0 ? 2 : 0;
    if (m.totalSteps <= 0 || m.lastStep < m.firstStep || m.areaLastStep < m.areaFirstStep ||
        m.maxAreas < 1 || m.maxRegions < 1 || m.maxRegions > 16) {
        *error = QStringLiteral("model %1: inconsistent scan geometry or area counts").arg(path);
        return false;
    }

    const QJsonObject scene = root.value("scene").toObject();
    m.scene.front = scene.value("front").toInt(m.scene.front);
    m.scene.back = scene.value("back").toInt(m.scene.back);
    m.scene.halfWidth = scene.value("half_width").toInt(m.scene.halfWidth);
    m.scene.wallLevel = scene.value("wall_level").toInt(m.scene.wallLevel);
    m.scene.objectLevel = scene.value("object_level").toInt(m.scene.objectLevel);
    m.scene.objectRadius = scene.value("object_radius").toInt(m.scene.objectRadius);
    m.scene.objectDistance = scene.value("object_distance").toInt(m.scene.objectDistance);
    m.scene.objectPeriodMs = qMax(1, scene.value("object_period_ms").toInt(m.scene.objectPeriodMs));
    m.scene.noise = qMax(0, scene.value("noise").toInt(m.scene.noise));

    const QJsonArray regions = root.value("default_regions").toArray();
    for (const QJsonValue& value : regions) {
        const QJsonObject region = value.toObject();
        const int area = region.value("area").toInt(-1);
        const int number = region.value("region").toInt(-1);
        if (area < 0 || area >= m.maxAreas || number < 0 || number >= m.maxRegions) {
            *error = QStringLiteral("model %1: default region %2/%3 lies outside the areas")
                         .arg(path)
                         .arg(area)
                         .arg(number);
            return false;
        }
        m.defaultPackets.insert(area * 16 + number, defaultPacket(m, region));
    }
    const QJsonArray map = root.value("area_input_map").toArray();
    const int mapEntries = 1 << qBound(0, m.inputCount, 8);
    if (!map.isEmpty() && map.size() != mapEntries) {
        *error = QStringLiteral("model %1: the area input map needs %2 entries")
                     .arg(path)
                     .arg(mapEntries);
        return false;
    }
    for (const QJsonValue& value : map) {
        const int area = value.toInt(-1);
        if (area < 0 || area >= m.maxAreas) {
            *error = QStringLiteral("model %1: the area input map names area %2, outside the areas")
                         .arg(path)
                         .arg(area);
            return false;
        }
        m.defaultMap.append(area);
    }
    *model = m;
    return true;
}
