#ifndef SIMULATIONDIALOG_H
#define SIMULATIONDIALOG_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include "framework/skarnelplugin.h"

/// Drives the sensor's inputs and outputs by hand.
class SimulationDialog : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit SimulationDialog(QWidget* parent = nullptr);

    QString title() const override;
    void setInputCount(int count) { m_inputCount = count; }
    int inputCount() const { return m_inputCount; }
    void setOutputCount(int count) { m_outputCount = count; }
    int outputCount() const { return m_outputCount; }
    void setAuxiliaryOutput(const QByteArray& names, bool supported)
    {
        m_auxiliaryOutput = names;
        m_auxiliarySupported = supported;
    }
    void setOutputSettingsModel(const QJsonObject& model) { m_outputSettingsModel = model; }
    void setOutputColorModel(const QJsonArray& model) { m_outputColorModel = model; }
    /// Milliseconds.
    void setDelay(int delay) { m_delay = delay; }
    int delay() const { return m_delay; }

private:
    int m_inputCount = 0;
    int m_outputCount = 0;
    QByteArray m_auxiliaryOutput;
    bool m_auxiliarySupported = false;
    QJsonObject m_outputSettingsModel;
    QJsonArray m_outputColorModel;
    int m_delay = 0;
};

#endif
