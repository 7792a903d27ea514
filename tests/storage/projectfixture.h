#ifndef PROJECTFIXTURE_H
#define PROJECTFIXTURE_H

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include "areas/areaobject.h"
#include "areas/areatablefixture.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "sensor/qzellaprotocol.h"
#include "storage/areainputmapcontent.h"
#include "storage/fileareamanager.h"
#include "storage/fileareamanagerdelegate.h"
#include "support/scripteduserdialogs.h"

/// An area input map that keeps its map as text, as the panel does.
class FakeAreaInputMap : public QObject, public AreaInputMapContent
{
public:
    QString content() const override { return local; }
    void setContent(const QString& content, const QStringList& exceptions) override
    {
        // The panel reads entries, so a trailing line feed does not become part of the map.
        local = content.trimmed();
        lastExceptions = exceptions;
    }
    void cleanSettings() override { remote = local; }
    QObject* contentObject() override { return this; }

    QString local = QStringLiteral("Input0=1\nInput1=2");
    QString remote;
    QStringList lastExceptions;
};

/// Records the questions the file manager asks the shell and answers them from flags.
class RecordingDelegate : public FileAreaManagerDelegate
{
public:
    bool isSensorSupported(QString product) override
    {
        calls << "supported " + product;
        return supported;
    }
    bool isSensorActive(QString product) override
    {
        calls << "active " + product;
        return active;
    }
    bool isSensorAllowed(QString product) override
    {
        calls << "allowed " + product;
        return allowed;
    }
    void initInterfaceForProduct(QString product) override { calls << "product " + product; }
    void initInterfaceForArea(bool perArea) override
    {
        calls << QStringLiteral("per area %1").arg(perArea ? "true" : "false");
    }
    void fileLoaded(QString product) override { calls << "loaded " + product; }
    void initInterfaceDetached(bool detached) override
    {
        calls << QStringLiteral("detached %1").arg(detached ? "true" : "false");
    }

    QStringList calls;
    bool supported = true;
    bool active = true;
    bool allowed = true;
};

namespace ProjectFixture {

// Two text settings and a check box.
inline QJsonArray settingsPage()
{
    return QJsonDocument::fromJson(R"([
        {"name":"a","widget_type":"textbox","values":{"max_length":20},"default_value":"5"},
        {"name":"b","widget_type":"textbox","values":{"max_length":20},"default_value":"x"},
        {"name":"c","widget_type":"checkbox","values":{},"default_value":0}])")
        .array();
}

inline QByteArray informationText(const QByteArray& product = "ZX-EMU-40")
{
    return "product_name,5=" + product +
           ":front_step,2=10E:num_steps,2=2D0:first_step,2=000:last_step,2=21C:"
           "max_range,2=1770:range_resolution,2=1:field_of_view,2=10E:supports_detached,1=1";
}

/// Replaces the checksum digits of a project text with those of its (changed) text.
inline QByteArray reclosed(const QByteArray& text)
{
    const QByteArray body = text.trimmed().chopped(4);
    return body + QZelLAProtocol::checksum(body);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace ProjectFixture

/// The models of one project as the shell wires them to a file manager, without a sensor.
struct Project
{
    explicit Project(int rows = 4, int regions = 1)
    {
        device.loadInformation(ProjectFixture::informationText());
        AreaTableFixture::prepare(areas, factory, rows);
        areas.setRegionCount(regions);
        settings.setDialogs(&dialogs);
        settings.page()->setDialogs(&dialogs);
        settings.page()->setLanguage(QStringLiteral("en"));
        settings.setModel(ProjectFixture::settingsPage());
        manager.setDialogs(&dialogs);
        manager.setSensor(&device);
        manager.setAreaModel(&areas);
        manager.setSettingModel(&settings);
        manager.setAreaInputMapModel(&map);
        manager.setApplicationRevision(QStringLiteral("3335"));
        manager.setDelegate(&delegate);
    }

    /// Local edits of every kind of content.
    void edit(const QString& settingsText, int row, const QString& area, const QString& mapText)
    {
        settings.setContent(settingsText, QStringList());
        if (row >= 0) {
            areas.setLocalContent(row, area);
        }
        map.local = mapText;
    }

    /// What the models hold, to tell whether an operation touched them.
    QStringList state() const
    {
        return {settings.content(),
                QString::number(settingsChanged()),
                areas.localContent(),
                areas.remoteContent(),
                QString::number(areas.regionCount()),
                map.local,
                map.remote};
    }

    /// Some setting's edited value differs from the one last read or saved. (The page's own
    /// test counts only settings a connected sensor has made active.)
    bool settingsChanged() const
    {
        for (int i = 0; i < settings.settingCount(); ++i) {
            if (settings.settingText(i) != settings.settingRemoteText(i)) {
                return true;
            }
        }
        return false;
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const ScriptedUserDialogs::Request& request : dialogs.requests()) {
            texts << request.text;
        }
        return texts;
    }

    ScriptedUserDialogs dialogs;
    KivDevice device;
    RegionFactory factory;
    AreaTableModel areas;
    SettingsDialog settings;
    FakeAreaInputMap map;
    RecordingDelegate delegate;
    FileAreaManager manager;
};

#endif
