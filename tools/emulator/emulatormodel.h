#ifndef EMULATORMODEL_H
#define EMULATORMODEL_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

/// One entry of the information table as the sensor sends it.
struct InformationEntry
{
    QByteArray key;
    int type = 5;
    QByteArray value;
};

/// One parameter the sensor offers, with the value it starts with.
struct ParameterDefinition
{
    QByteArray key;
    int type = 1;
    int length = 1;
    char access = 'U';
    QByteArray value;
    bool readOnly = false;
};

/// The room the emulated sensor looks into, in millimetres around the sensor.
struct SceneDefinition
{
    int front = 4000;
    int back = 1000;
    int halfWidth = 3000;
    int wallLevel = 2000;
    int objectLevel = 3500;
    int objectRadius = 150;
    int objectDistance = 1500;
    /// The object sweeps from one side wall to the other and back in this time.
    int objectPeriodMs = 8000;
    int noise = 5;
};

/// A made-up sensor model, read from a JSON file.
struct EmulatorModel
{
    QVector<InformationEntry> information;
    QVector<ParameterDefinition> parameters;
    /// Area number * 16 + region number to the packet a fresh sensor holds.
    QMap<int, QByteArray> defaultPackets;
    /// The area each input number selects on a fresh sensor; empty: input i selects area i.
    QVector<int> defaultMap;
    SceneDefinition scene;
    QByteArray identity = "firmware 1.0.0";
    /// Microseconds between two streamed scans; below a millisecond only for benchmarks.
    qint64 scanPeriodMicros = 25000;
    int slaveCount = 0;
    int logRecords = 0;
    int correctionEntries = 256;
    bool jTable = false;
    int activeArea = 1;

    // Geometry and capabilities, derived from the information entries with the defaults a
    // client assumes for missing keys.
    int frontStep = 270;
    int totalSteps = 720;
    int firstStep = 0;
    int lastStep = 540;
    int areaFirstStep = 0;
    int areaLastStep = 270;
    int rangeResolution = 1;
    int maxRange = 6000;
    int maxAreas = 32;
    int maxRegions = 3;
    int inputCount = 5;
    bool variableArea = false;
    bool masterSlave = false;
    bool areaInputMap = false;
    bool areaCommit = false;
    /// Widths of the region and the area parameter blocks of a region packet, as the model's
    /// capabilities select them (the area block only with multiple sections).
    int regionBlockWidth = 8;
    int areaBlockWidth = 0;

    QByteArray informationValue(const QByteArray& key, const QByteArray& fallback) const;
    int steps() const { return lastStep - firstStep + 1; }
    int areaSteps() const { return areaLastStep - areaFirstStep + 1; }
};

/// Reads a model from `path` (a file, or ":/models/full.json" for a built-in one); false with
/// `error` set when the file is missing or malformed.
bool loadEmulatorModel(const QString& path, EmulatorModel* model, QString* error);

#endif
