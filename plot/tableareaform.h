#ifndef TABLEAREAFORM_H
#define TABLEAREAFORM_H

#include <QModelIndex>

#include "framework/pacedrefresh.h"
#include "framework/skarnelplugin.h"
#include "sensor/measurementresponse.h"

class TableArea;

namespace Ui {
class TableAreaForm;
}

/// The "Data Table" panel: the latest scan step by step, with a pause toggle, the font size
/// buttons and a CSV export. Distances beyond the sensor's maximum range show red.
class TableAreaForm : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit TableAreaForm(QWidget* parent = nullptr);
    ~TableAreaForm() override;

    QString title() const override;
    /// The row of Save and the table's font buttons, which a holder that scrolls the panel keeps
    /// outside the part that scrolls, in sight.
    QWidget* commands() const;
    /// Follows the device's information for the range limit. The previous device is not
    /// disconnected.
    void setSensor(AreaSensor* device) override;

    /// Shows the scan unless the panel is paused.
    void updateMeasurement(const MeasurementResponse& response);
    /// Empties the table and the time stamp, also while paused.
    void clear();
    /// Makes the step's row the current and highlighted one; the current row, a negative one
    /// and one past the end are ignored.
    void selectRow(int row);

    TableArea* table() const;
    /// Millimetres; distances above it are drawn red.
    int maxRange() const { return m_maxRange; }
    /// The time stamp shown changes at most once this many milliseconds (0: with every scan);
    /// the rows follow every scan given.
    void setRefreshInterval(int milliseconds);
    bool isPaused() const;

public slots:
    /// Shows the pause toggle as the plot's state says, without reporting it back.
    void setActive(bool state);
    void cellActivated(int row, int column);
    /// Asks for a CSV file name and writes the table into it.
    void saveButtonClicked();
    void sensorInformationChanged();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);

signals:
    void rowSelected(int index);
    /// The user paused (false) or resumed (true) the updating.
    void plotActive(bool state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateToolTip();
    /// Writes the table into `name`; false unless every byte reached the file.
    bool writeCsvFile(const QString& name) const;

    Ui::TableAreaForm* m_form = nullptr;
    int m_maxRange = 6000;
    // The time stamp of the latest scan, shown at most once a refresh interval.
    QString m_timestamp;
    PacedRefresh m_timestampRefresh;
};

#endif
