#ifndef REPORTFIXTURE_H
#define REPORTFIXTURE_H

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "framework/settingsdialog.h"
#include "storage/areainputmapcontent.h"
#include "storage/areainputmaptable.h"
#include "storage/reportsources.h"
#include "support/emulatordevice.h"
#include "support/scripteduserdialogs.h"

/// The area input map panel as the reports and project files see it.
class FakeMapPanel : public QObject, public AreaInputMapContent, public AreaInputMapTable
{
public:
    QString content() const override { return QString(); }
    void setContent(const QString&, const QStringList&) override {}
    void cleanSettings() override { remote = local; }
    QObject* contentObject() override { return this; }
    AreaInputMapTable* mapTableModel() override { return this; }

    int count() const override { return local.size(); }
    int localArea(int input) const override { return local.value(input); }
    int remoteArea(int input) const override { return remote.value(input); }

    QVector<int> local;
    QVector<int> remote;
};

/// A whole project on the emulated sensor: its identity, its settings page read from it, an
/// area table whose local copies differ from the sensor's, and an area input map.
class ReportProject
{
public:
    ReportProject();
    ~ReportProject();

    /// Connects to the emulator and reads the identity and the settings; false on failure.
    bool connect();
    /// A table of `rows` areas of two regions each, parameters set per region.
    void fillAreas(int rows);

    ScriptedUserDialogs dialogs;
    std::unique_ptr<EmulatorDevice> emulator;
    KivDevice offline;
    SettingsDialog settings;
    RegionFactory factory;
    AreaTableModel areas;
    FakeMapPanel map;

    KivDevice& device() { return emulator ? emulator->device() : offline; }
    /// The area parameters as the sensor profile describes them, with their titles.
    static QJsonArray areaParameters();
    static QJsonArray regionParameters();
};

/// The sources of both reports: the project's, every page shown, the unknown sensor picture.
ReportSources sourcesOf(ReportProject& project);

#endif
