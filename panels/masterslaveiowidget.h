#ifndef MASTERSLAVEIOWIDGET_H
#define MASTERSLAVEIOWIDGET_H

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

#include "framework/skarnelplugin.h"

/// The inputs, detections and status of a master sensor and its slaves.
class MasterSlaveIOWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit MasterSlaveIOWidget(QWidget* parent = nullptr);

    QString title() const override;
    void setInputCount(int count) { m_inputCount = count; }
    int inputCount() const { return m_inputCount; }
    void setOutputCount(int count) { m_outputCount = count; }
    int outputCount() const { return m_outputCount; }
    void setOutputColorModel(const QJsonArray& model) { m_outputColorModel = model; }
    void setParameters(const QJsonObject& texts) { m_parameters = texts; }
    void setIPAddresses(int role, const QStringList& addresses)
    {
        m_addressRole = role;
        m_addresses = addresses;
    }
    QStringList ipAddresses() const { return m_addresses; }
    // Element 0 is the device itself, element i + 1 slave i.
    void setInputNumber(const QVector<int>& values) { m_inputNumbers = values; }
    void setDetectionResult(const QVector<int>& values) { m_detectionResults = values; }
    void setSensorStatus(const QVector<int>& values) { m_sensorStatus = values; }
    bool isInputInverted() const { return m_invertedInput; }

public slots:
    void setInvertedInput(bool inverted) { m_invertedInput = inverted; }

private:
    int m_inputCount = 0;
    int m_outputCount = 0;
    QJsonArray m_outputColorModel;
    QJsonObject m_parameters;
    int m_addressRole = 0;
    QStringList m_addresses;
    QVector<int> m_inputNumbers;
    QVector<int> m_detectionResults;
    QVector<int> m_sensorStatus;
    bool m_invertedInput = false;
};

#endif
