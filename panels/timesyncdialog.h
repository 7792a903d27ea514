#ifndef TIMESYNCDIALOG_H
#define TIMESYNCDIALOG_H

#include "framework/skarnelplugin.h"

class QSignalMapper;

namespace Ui {
class TimeSyncDialog;
}

/// Shows and sets the sensor's clock, and shows how far it is from the PC's.
class TimeSyncDialog : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit TimeSyncDialog(QWidget* parent = nullptr);
    ~TimeSyncDialog() override;

    QString title() const override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void readButtonClicked();
    void writeButtonClicked();
    void syncButtonClicked();
    /// Yellow background for an edited value that differs from the sensor's, white otherwise.
    void settingChanged(int param);

private:
    /// Shows the lag between the PC clock and the sensor clock; a reply that is no clock
    /// reading leaves the last text.
    void updateTimeLag();
    void refreshHighlights();
    bool isModified() const;
    bool hasConnectedSensor() const;

    Ui::TimeSyncDialog* ui;
    QSignalMapper* m_signalMapper;
};

#endif
