#ifndef PROJECTITEMS_H
#define PROJECTITEMS_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

/// A project, or what a sensor holds, as named items: "area 03" (one area's text, or the
/// sensor's region packets of that area), "setting NAME" (one setting's value), "map" (the area
/// input map), and for a sensor also "state" and "simulation". Two such views compare item by
/// item, so that a check can say which items an operation changed.
class ProjectItems
{
public:
    enum Section
    {
        AreaSection,
        SettingsSection,
        MapSection,
        OtherSection
    };

    static QString areaKey(int row);
    static QString settingKey(const QString& name);
    static QString mapKey() { return QStringLiteral("map"); }
    static Section sectionOf(const QString& key);
    /// The area number of an area item; -1 for any other.
    static int areaRow(const QString& key);
    /// "- Area Settings", "- Sensor Settings", "- Area Input Mapping Settings": the lines the
    /// window's questions name a section with.
    static QString sectionLine(Section section);

    /// The areas of an area list text (each area from its "Area=" line on).
    static void addAreaList(const QString& text, QMap<QString, QString>* items);
    /// The settings of a settings text ("name=value" lines).
    static void addSettings(const QString& text, QMap<QString, QString>* items);
    /// What the emulator's `dump` answered: the region packets of each area joined, each
    /// parameter's field, the map, the protection state and the simulation.
    static QMap<QString, QString> fromDump(const QList<QByteArray>& entries);
    /// The sections of a project file (".arax", ".arx") as the window would take them; false,
    /// with `error` set, when the file cannot be read or its checksum is wrong.
    static bool fromProjectFile(const QString& path, QMap<QString, QString>* items, QString* error);

    /// An area's text as a window editing per area shows it: every region takes the first
    /// region's parameters (the fields between "Id=" and "Shift=").
    static QString withFirstRegionParameters(const QString& area);

    /// An item's text on one line, cut short when long.
    static QString shorten(const QString& text);
    /// Where two texts of an item part: the first line that differs, in each.
    static QString difference(const QString& is, const QString& was);

    /// The keys whose values differ between `a` and `b` (an item missing on one side counts).
    static QStringList changedKeys(const QMap<QString, QString>& a,
                                   const QMap<QString, QString>& b);
};

using Items = QMap<QString, QString>;

#endif
