#ifndef AREAREADWRITER_H
#define AREAREADWRITER_H

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "framework/widgetuserdialogs.h"
#include "sensor/areasensor.h"
#include "sensor/converter.h"
#include "storage/areapacketlayout.h"

class AreaObject;
class AreaParameterFormatter;

/// Moves one area between an AreaObject and the sensor, one region packet per region.
class AreaReadWriter : public QWidget
{
    Q_OBJECT

public:
    /// Region id to the packet of that region (or the sensor's reply for it).
    using Packets = QMap<int, QByteArray>;

    explicit AreaReadWriter(QWidget* parent = nullptr);
    ~AreaReadWriter() override;

    void setSensor(AreaSensor* device);
    AreaSensor* sensor() const { return m_sensor.data(); }
    /// Kept for the caller; the packet layout always follows the sensor's capabilities.
    void setAreaParameterType(int type) { m_areaParameterType = type; }
    int areaParameterType() const { return m_areaParameterType; }
    /// Where the write failure is shown; not owned, null for the desktop's message boxes.
    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }

    /// The layout of the region parameter block, and the command variant, for the sensor.
    int regionReceptionMode() const;
    /// The layout of the area parameter block for the sensor (16: none).
    int areaReceptionMode() const;
    /// The owned formatter of that code, or null.
    AreaParameterFormatter* formatter(int code) const;

    /// Whether every region's parameters can be written without reverting some to defaults.
    bool isSupported(const QSharedPointer<AreaObject>& area) const;
    /// Reads the area's regions from the sensor into the area; false when the sensor is not
    /// there, any region could not be read, or a reply could not be parsed (the area is then
    /// reset to its defaults). Between regions the interface runs; a sensor gone meanwhile is
    /// not asked for the rest.
    bool readArea(const QSharedPointer<AreaObject>& area);
    /// The regions' packets as the sensor answered the last read, by region id, as they came.
    const Packets& lastReplies() const { return m_lastReplies; }
    /// The packets that went to the sensor in a write, by region id.
    struct Sent
    {
        /// Those the sensor answered.
        Packets taken;
        /// One whose answer did not come, which the sensor may have taken.
        Packets unanswered;
    };
    const Sent& lastSent() const { return m_lastSent; }
    /// How far a write got, from the first region on.
    struct WriteProgress
    {
        /// The regions the sensor took.
        int acknowledged = 0;
        /// The regions whose request went out on the link: one more than `acknowledged` when
        /// the last one's answer did not come.
        int sent = 0;
    };

    /// Writes the area; every packet is built and checked before the first one is sent.
    /// `progress`, when given, receives how far the write got. A link lost under the write is
    /// not reported here: the caller tells the whole operation.
    bool writeArea(const QSharedPointer<AreaObject>& area, WriteProgress* progress = nullptr);

    /// The packets of one area. The two ranges are accepted for the command script's sake and
    /// not used. `cutRegions`, when given, receives the ids of regions whose packet holds a
    /// value that did not fit its field: such a packet says something else than the region.
    static Packets buildRegionPackets(const QSharedPointer<AreaObject>& area, int rangeResolution,
                                      bool detachedSupported, const Converter& converter,
                                      int areaMaxRange, int minRange,
                                      const AreaParameterFormatter* regionFormatter,
                                      const AreaParameterFormatter* areaFormatter,
                                      QSet<int>* cutRegions = nullptr);
    /// Fills the area from the replies; false (the area reset to its defaults) when any
    /// region's reply is missing or malformed.
    static bool parseRegionReplies(const QSharedPointer<AreaObject>& area, const Packets& replies,
                                   int rangeResolution, const Converter& converter,
                                   const AreaParameterFormatter* regionFormatter,
                                   const AreaParameterFormatter* areaFormatter);

signals:
    void error(const QString& header, const QString& message);
    void warning(const QString& header, const QString& message);
    void information(const QString& header, const QString& message);

private:
    KivInformation* sensorInformation() const;
    int rangeResolution() const;
    void reportWriteFailure(const QSharedPointer<AreaObject>& area, int position);
    UserDialogs* dialogs() const { return m_dialogs ? m_dialogs : &m_desktopDialogs; }

    QPointer<AreaSensor> m_sensor;
    int m_areaParameterType = 1;
    AreaPacketLayout m_layout;
    Packets m_lastReplies;
    Sent m_lastSent;
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;
};

#endif
