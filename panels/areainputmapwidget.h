#ifndef AREAINPUTMAPWIDGET_H
#define AREAINPUTMAPWIDGET_H

#include <QPointer>
#include <QVector>

#include "areas/areatablemodel.h"
#include "framework/skarnelplugin.h"
#include "storage/areainputmapcontent.h"
#include "storage/areainputmaptable.h"

/// Which area each input pattern selects: the edited (local) map and the sensor's (remote) one.
/// The map has one entry per area of the area model; both maps start as the default, where
/// input i selects area i.
class AreaInputMapWidget : public SkarnelPlugin,
                           public AreaInputMapContent,
                           public AreaInputMapTable
{
    Q_OBJECT

public:
    explicit AreaInputMapWidget(QWidget* parent = nullptr);

    QString title() const override;
    QIcon icon() const override;
    /// The map follows the model's area count; a new count starts from the default map.
    void setAreaModel(AreaTableModel* model);

    /// "Map=" and the local area of every input, two digits at least, joined by "|".
    QString content() const override;
    void setContent(const QString& content, const QStringList& exceptions) override;
    void cleanSettings() override;
    QObject* contentObject() override { return this; }
    AreaInputMapTable* mapTableModel() override { return this; }

    int count() const override { return m_local.size(); }
    int localArea(int input) const override;
    int remoteArea(int input) const override;
    bool isDefault() const;
    bool isDirty() const { return m_local != m_remote; }

    /// False when nothing was read from the sensor; callers keep the map as it is then.
    bool readSettings(bool referenceOnly = false);
    /// False when nothing was written.
    bool writeSettings();
    bool writeModifiedSettings();
    void resetSettings();
    void defaultSettings();
    void initSettings();

public slots:
    void setRemoteContent(const QString& content);

signals:
    void areaInputMapChanged();

private:
    void resizeToAreas();
    static QVector<int> defaultMap(int count);
    /// The last "Map" entry of `content` that fits the map's size, else the map unchanged.
    QVector<int> parsed(const QString& content, const QStringList& exceptions,
                        const QVector<int>& current) const;

    QPointer<AreaTableModel> m_areaModel;
    QVector<int> m_local;
    QVector<int> m_remote;
};

#endif
