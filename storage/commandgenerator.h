#ifndef COMMANDGENERATOR_H
#define COMMANDGENERATOR_H

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "storage/areapacketlayout.h"

class AreaParameterFormatter;
class AreaTableModel;
class KivDevice;
class SettingsDialog;

/// The framed sensor commands that would configure a sensor with the project: start, product,
/// one area write per region of every writable area, one parameter write per setting, end.
/// Sends nothing; the area lines are exactly the packets an area write would send.
class CommandGenerator : public QObject
{
    Q_OBJECT

public:
    explicit CommandGenerator(QObject* parent = nullptr);
    ~CommandGenerator() override;

    /// The whole script; every line is one frame ending in a line feed.
    QByteArray generate();

    QByteArray headerCommand() const;
    QByteArray productCommand() const;
    QByteArray areaCommands() const;
    QByteArray settingCommands() const;
    QByteArray trailerCommand() const;
    /// The sensor's region reception mode, which picks the parameter layout and the verb.
    int regionReceptionMode() const;
    /// Null when no formatter has the type.
    AreaParameterFormatter* formatterOfType(int type) const;
    static QByteArray regionCommand(const QByteArray& packet, int mode);

public slots:
    void setSensor(KivDevice* sensor);
    void setAreaModel(AreaTableModel* model);
    void setSettingModel(SettingsDialog* model);

private:
    QPointer<KivDevice> m_sensor;
    QPointer<AreaTableModel> m_areas;
    QPointer<SettingsDialog> m_settings;
    AreaPacketLayout m_layout;
};

#endif
