#ifndef LOGRECORDERWIDGET_H
#define LOGRECORDERWIDGET_H

#include <QPointer>

#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "framework/skarnelplugin.h"
#include "storage/areainputmapcontent.h"

/// Records the live scans, with the project they were taken under, to a log file.
class LogRecorderWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit LogRecorderWidget(QWidget* parent = nullptr);

    QString title() const override;
    bool isRecording() const { return false; }
    /// Nothing when no recording runs.
    void stopRecording() {}
    void setSkipCountVisible(bool visible) { m_skipCountVisible = visible; }
    bool isSkipCountVisible() const { return m_skipCountVisible; }
    /// In microseconds: the scan period that lost scans are counted against.
    void setScanRate(int rate) { m_scanRate = rate; }
    int scanRate() const { return m_scanRate; }

    // The project recorded with the scans; borrowed, each may go before the recorder.
    QPointer<AreaTableModel> areaModel;
    QPointer<SettingsDialog> settingsWidget;
    AreaInputMapPointer areaInputMapWidget;

signals:
    void recordStarted();
    void recordStopped();

private:
    bool m_skipCountVisible = false;
    int m_scanRate = 0;
};

#endif
