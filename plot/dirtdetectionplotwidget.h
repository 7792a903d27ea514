#ifndef DIRTDETECTIONPLOTWIDGET_H
#define DIRTDETECTIONPLOTWIDGET_H

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>

class KivDevice;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class SettingsDialog;

/// The two edges of the dirt-detection warning band on the plot: lines from the sensor along
/// the band's first and last step. The steps come from the sensor in monitor mode and from the
/// settings being edited in edition mode. Not a widget: it draws only through its item group.
class DirtDetectionPlotWidget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(double maxRange READ maxRange WRITE setMaxRange NOTIFY maxRangeChanged)

public:
    enum UpdateMode
    {
        UnknownMode = 0,
        EditionMode = 1,
        MonitorMode = 2
    };
    Q_ENUM(UpdateMode)

    explicit DirtDetectionPlotWidget(QObject* parent = nullptr);
    /// Deletes the item group, which its registrar must have taken off the plot before
    /// (`PlotAreaForm::removeItem`) unless the plot has gone first.
    ~DirtDetectionPlotWidget() override;

    bool isActive() const { return m_active; }
    double maxRange() const { return m_maxRange; }
    UpdateMode mode() const { return m_mode; }
    /// To be registered with the plot so that it turns and mirrors with the scan.
    QGraphicsItemGroup* itemGroup() const { return m_group; }
    QGraphicsLineItem* startLine() const { return m_startLine; }
    QGraphicsLineItem* endLine() const { return m_endLine; }

    /// The page whose edited values edition mode shows. Not owned.
    void setSettingsDialog(SettingsDialog* dialog);

public slots:
    /// Not owned.
    void setSensor(KivDevice* sensor);
    /// Millimetres; the lines reach past it.
    void setMaxRange(double maxRange);
    /// Any alpha the colour has is replaced by the lines' own translucency.
    void setStartLineColor(QColor color);
    void setEndLineColor(QColor color);
    /// Shows or hides the lines; they keep their geometry until the next update.
    void setActive(bool active);
    /// Places both lines from the current mode's source; nothing while inactive.
    void updateLine();
    void setMode(UpdateMode mode);

signals:
    void activeChanged(bool active);
    void maxRangeChanged(double value);
    void modeChanged(UpdateMode mode);

private:
    /// The line along `step`; a negative step gives the null line (the edge is not known).
    void placeLine(QGraphicsLineItem* line, int step);
    /// The line of a warning-band key; null for any other key.
    QGraphicsLineItem* lineOf(const QByteArray& key) const;
    /// The step in a value the sensor gave for `key`; -1 when it is no number.
    int sensorStep(const QByteArray& key, const QByteArray& value) const;
    /// The step in a settings page value; -1 when it is no number.
    static int pageStep(const QVariant& value);
    void sensorParameterChanged(const QByteArray& key, const QByteArray& value);
    void settingsParameterChanged(const QByteArray& key, const QVariant& value);

    double m_maxRange = 0.0;
    QGraphicsItemGroup* m_group = nullptr;
    QGraphicsLineItem* m_startLine = nullptr;
    QGraphicsLineItem* m_endLine = nullptr;
    QPointer<KivDevice> m_device;
    QPointer<SettingsDialog> m_settingsDialog;
    bool m_active = false;
    UpdateMode m_mode = UnknownMode;
};

#endif
