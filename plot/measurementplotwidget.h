#ifndef MEASUREMENTPLOTWIDGET_H
#define MEASUREMENTPLOTWIDGET_H

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

#include "sensor/measurementresponse.h"

class ColorSettingsWidget;
class MeasurementPlot;
class QAbstractButton;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class UserDialogs;

/// The live scan on the plot: the distances as the polygon of free space (or dots with rays),
/// optionally the reflection levels as a second series, and a selection ray along one scan
/// direction, all in one item group that the main window registers as the plot's measurement
/// layer. It owns the "Canvas Settings" popup and keeps its colours in the user settings file.
/// Not a widget: it draws only through its item group.
class MeasurementPlotWidget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY isActiveChanged)
    Q_PROPERTY(QString settingFilePath READ settingFilePath WRITE setSettingFilePath NOTIFY
                   settingFilePathChanged)

public:
    /// Loads the colours from the user settings file.
    explicit MeasurementPlotWidget(QObject* parent = nullptr);
    /// Saves the colours and deletes the item group, which its registrar must have taken off
    /// the plot before (`PlotAreaForm::removeItem`) unless the plot has gone first.
    ~MeasurementPlotWidget() override;

    bool isActive() const { return m_active; }
    QString settingFilePath() const { return m_settingFilePath; }
    /// The popup's transparency in percent; 0 once the popup is gone.
    int areaOpacity() const;
    /// The measurement layer, in the sensor frame with the sensor at its origin.
    QGraphicsItemGroup* itemGroup() const { return m_itemGroup; }
    MeasurementPlot* rangesPlot() const { return m_rangesPlot; }
    MeasurementPlot* levelsPlot() const { return m_levelsPlot; }
    QGraphicsLineItem* selectionLine() const { return m_selectionLine; }
    /// The "Canvas Settings" popup; null once it is gone.
    ColorSettingsWidget* colorSettings() const;
    double maxRange() const { return m_maxRange; }
    bool errorRangeAsZero() const { return m_errorRangeAsZero; }
    int selectedStep() const { return m_selectedStep; }

    /// A ray from the sensor in the sensor angle `angle` (degrees, counter-clockwise from
    /// ahead), long enough to reach the plot's corners; remembers `step`.
    void setSelection(double angle, int step);
    /// The button's clicks open the popup right above it. Not owned.
    void setSettingsButton(QAbstractButton* button);
    /// Where the popup's colour buttons ask; the desktop's own dialog until set. Not owned.
    void setDialogs(UserDialogs* dialogs);

public slots:
    /// Millimetres; distances beyond it are drawn at the margin past it, or at the sensor.
    void setMaxRange(double maxRange);
    void setErrorRangeAsZero(bool value);
    /// The plural setters colour a series and its popup button without saving anything.
    void setLevelsFillColor(QColor color);
    void setLevelsLineColor(QColor color);
    void setRangesFillColor(QColor color);
    void setRangesLineColor(QColor color);
    void setLevelsVisible(bool value);
    /// Draws one scan; reports the time it took as "Meas Plot update", also while inactive.
    void updateMeasurement(const MeasurementResponse& response);
    void setRangesVisible(bool value);
    void setLinesVisible(bool value);
    void setPointsVisible(bool value);
    void setPathVisible(bool value);
    /// True: both series as polygons only; false: as dots and rays.
    void setPlotPlygonOrPoint(bool value);
    void setSelectionVisible(bool state);
    void setActive(bool arg);
    void clear();
    /// The popup's choices: colour the series, then save all four colours.
    void setRangeLineColor(QColor color);
    void setRangeFillColor(QColor color);
    void setLevelLineColor(QColor color);
    void setLevelFillColor(QColor color);
    void setSelectionLineColor(QColor color);
    /// Shown by the popup's spin box, whose change is relayed as `areaOpacityChanged`.
    void setAreaOpacity(int value);
    /// Loads the colours from the new file.
    void setSettingFilePath(QString settingFilePath);
    void setRotation(double angle);
    void setIsFlipped(bool isFlipped);

signals:
    void isActiveChanged(bool arg);
    void error(const QString& header, const QString& message);
    void warning(const QString& header, const QString& message);
    void information(const QString& header, const QString& message);
    void performance(const QString& id, bool value);
    void performance(const QString& id, qlonglong value);
    void performance(const QString& id);
    void settingFilePathChanged(QString settingFilePath);
    void areaOpacityChanged(int value);

private:
    void loadColors();
    void saveColors();
    void showColorSettings(QAbstractButton* button);

    bool m_errorRangeAsZero = false;
    bool m_active = true;
    double m_maxRange = 0.0;
    int m_errorMargin = 100;
    int m_selectedStep = -1;
    QGraphicsItemGroup* m_itemGroup = nullptr;
    MeasurementPlot* m_rangesPlot = nullptr;
    MeasurementPlot* m_levelsPlot = nullptr;
    QGraphicsLineItem* m_selectionLine = nullptr;
    QPointer<ColorSettingsWidget> m_colorSettings;
    QString m_settingFilePath;
    /// The points of the last scan, kept so that a scan allocates nothing.
    QVector<QPointF> m_rangePoints;
    QVector<QPointF> m_levelPoints;
};

#endif
