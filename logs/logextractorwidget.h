#ifndef LOGEXTRACTORWIDGET_H
#define LOGEXTRACTORWIDGET_H

#include <QPointer>

#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "framework/skarnelplugin.h"
#include "storage/areainputmapcontent.h"

/// Downloads and erases the log that the sensor keeps itself.
class LogExtractorWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    enum LogCaptureMode
    {
        BothMode = 0,
        HandShakeMode = 1,
        ContinuousMode = 2
    };
    Q_ENUM(LogCaptureMode)

    explicit LogExtractorWidget(QWidget* parent = nullptr);

    QString title() const override;
    void setLogCaptureMode(LogCaptureMode mode) { m_logCaptureMode = mode; }
    LogCaptureMode logCaptureMode() const { return m_logCaptureMode; }
    void setDeveloperMode(bool on) { m_developerMode = on; }
    bool isDeveloperMode() const { return m_developerMode; }
    /// In microseconds.
    void setScanRate(int rate) { m_scanRate = rate; }
    int scanRate() const { return m_scanRate; }
    void setExtractFailSupport(bool support) { m_extractFailSupport = support; }
    bool isExtractFailSupported() const { return m_extractFailSupport; }
    bool isContinousMode() const { return m_continousMode; }

    // The project saved with a downloaded log; borrowed, each may go before the extractor.
    QPointer<AreaTableModel> areaModel;
    QPointer<SettingsDialog> settingsWidget;
    AreaInputMapPointer areaInputMapWidget;

public slots:
    /// True: continuous capture; false: handshake.
    void setContinousMode(bool continuous) { m_continousMode = continuous; }

private:
    LogCaptureMode m_logCaptureMode = BothMode;
    bool m_developerMode = false;
    int m_scanRate = 0;
    bool m_extractFailSupport = false;
    bool m_continousMode = false;
};

#endif
