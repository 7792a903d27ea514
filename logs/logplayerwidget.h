#ifndef LOGPLAYERWIDGET_H
#define LOGPLAYERWIDGET_H

#include <QJsonArray>
#include <QJsonObject>

#include "framework/skarnelplugin.h"
#include "sensor/measurementresponse.h"
#include "sensor/variablearearesponse.h"

/// Replays a recorded scan log as if the scans came from the sensor.
class LogPlayerWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit LogPlayerWidget(QWidget* parent = nullptr);

    QString title() const override;
    bool isLogOpen() const { return m_logOpen; }
    /// The sensor model stored in the open log; empty without one.
    QString logModel() const { return m_logModel; }
    /// Stops the replay and closes the open log; nothing without one.
    void closeLog();
    void setOutputCount(int count) { m_outputCount = count; }
    int outputCount() const { return m_outputCount; }
    void setOutputColorModel(const QJsonArray& colors) { m_outputColorModel = colors; }
    QJsonArray outputColorModel() const { return m_outputColorModel; }
    void setErrorCodeModel(const QJsonObject& codes) { m_errorCodeModel = codes; }
    QJsonObject errorCodeModel() const { return m_errorCodeModel; }

public slots:
    void stop();

signals:
    void logFileOpened(const QString& model);
    void areaModelLoaded(const QString& content);
    void settingModelLoaded(const QString& content);
    void areaInputMapModelLoaded(const QString& content);
    void measurementStarted();
    void measurementStopped();
    void measurementAvailable(const MeasurementResponse& response);
    void variableAreaAvailable(const VariableAreaResponse& response);

private:
    bool m_logOpen = false;
    QString m_logModel;
    int m_outputCount = 0;
    QJsonArray m_outputColorModel;
    QJsonObject m_errorCodeModel;
};

#endif
