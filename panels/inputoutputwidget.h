#ifndef INPUTOUTPUTWIDGET_H
#define INPUTOUTPUTWIDGET_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QVector>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "framework/pacedrefresh.h"
#include "framework/scriptvalue.h"

class LEDLabelWidget;

namespace Ui {
class InputOutputWidget;
}

/// The I/O monitor: the sensor's inputs, the area they select, its detection outputs, its
/// auxiliary outputs and the profile's output value, shown live as LED rows and numbers.
/// Inputs and outputs are numbered from 1 (output k is bit k - 1); each row runs from the
/// highest number at the left down to 1. The LEDs follow every word at once; the numbers shown
/// follow at most once a refresh interval (none at first: at once).
class InputOutputWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int inputNumber READ inputNumber WRITE setInputNumber NOTIFY inputNumberChanged)
    Q_PROPERTY(int areaNumber READ areaNumber WRITE setAreaNumber NOTIFY areaNumberChanged)
    Q_PROPERTY(int detectionNumber READ detectionNumber WRITE setDetectionNumber NOTIFY
                   detectionNumberChanged)
    Q_PROPERTY(int auxiliaryNumber READ auxiliaryNumber WRITE setAuxiliaryNumber NOTIFY
                   auxiliaryNumberChanged)
    Q_PROPERTY(bool useCounter READ useCounter WRITE setUseCounter NOTIFY useCounterChanged)
    Q_PROPERTY(int inputCount READ inputCount WRITE setInputCount NOTIFY inputCountChanged)
    Q_PROPERTY(int outputCount READ outputCount WRITE setOutputCount NOTIFY outputCountChanged)
    Q_PROPERTY(QByteArray auxiliaryOutput READ auxiliaryOutput WRITE setAuxiliaryOutput NOTIFY
                   auxiliaryOutputChanged)
    Q_PROPERTY(bool areaNumberVisible READ isAreaNumberVisible WRITE setAreaNumberVisible NOTIFY
                   areaNumberVisibleChanged)
    Q_PROPERTY(
        bool invertedInput READ isInputInverted WRITE setInvertedInput NOTIFY invertedInputChanged)
    Q_PROPERTY(bool invertedOutput READ isOutputInverted WRITE setInvertedOutput NOTIFY
                   invertedOutputChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeStateChanged)

public:
    explicit InputOutputWidget(QWidget* parent = nullptr);
    ~InputOutputWidget() override;

    int inputNumber() const { return m_inputNumber; }
    int areaNumber() const { return m_areaNumber; }
    int detectionNumber() const { return m_detectionNumber; }
    int auxiliaryNumber() const { return m_auxiliaryNumber; }
    bool useCounter() const { return m_useCounter; }
    int inputCount() const { return m_inputCount; }
    int outputCount() const { return m_outputCount; }
    /// Names separated by ";".
    QByteArray auxiliaryOutput() const { return m_auxiliaryOutput; }
    bool isAreaNumberVisible() const;
    bool isInputInverted() const { return m_invertedInput; }
    bool isOutputInverted() const { return m_invertedOutput; }
    bool isActive() const { return m_active; }
    QJsonArray outputColorModel() const { return m_outputColorModel; }
    /// The shortest time between two changes of the numbers shown (input, area and output
    /// value), in milliseconds: words that change with every scan cannot be read at that pace.
    void setRefreshInterval(int milliseconds);

public slots:
    /// Back to an idle sensor: zero words, counters cleared.
    void resetOverlay();
    void setDetectionNumber(int detection);
    void setInvertedInput(bool inverted);
    void setInvertedOutput(bool inverted);
    void setInputNumber(int input);
    void setAreaNumber(int area);
    void setAreaNumberVisible(bool visible);
    /// The scans select another area: runs the profile's "independent_visible" on it, whose
    /// answer holds until the next call. An undefined value (an area with nothing for the script:
    /// none, laser off, output demo) clears the flag.
    void setAreaScript(const ScriptValue& area);
    /// Shows the profile's "output_value" of a detection word; nothing is stored.
    void setOutputValue(int detection);
    void setOutputValueVisible(bool visible);
    void setInputCount(int count);
    void setOutputCount(int count);
    void setUseCounter(bool use);
    /// While inactive the live setters change nothing.
    void setActive(bool active);
    void setOutputColorModel(const QJsonArray& model);
    /// The profile's "output_settings": colours, the output value's visibility and scripts.
    void setOutputSettingsModel(const QJsonObject& model);
    void setDefaultOutputSettings();
    void setAuxiliaryNumber(int auxiliary);
    void setAuxiliaryOutput(const QByteArray& names);

signals:
    void inputNumberChanged(int input);
    void areaNumberChanged(int area);
    void detectionNumberChanged(int detection);
    void auxiliaryNumberChanged(int auxiliary);
    void useCounterChanged(bool use);
    void inputCountChanged(int count);
    void outputCountChanged(int count);
    void auxiliaryOutputChanged(const QByteArray& names);
    void areaNumberVisibleChanged(bool visible);
    void invertedInputChanged(bool inverted);
    void invertedOutputChanged(bool inverted);
    void activeStateChanged(bool active);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void resetButtonClicked();

private:
    /// Puts the groups into rows that wrap where the monitor is narrow.
    void wrapGroups();
    void showInputNumber(int input);
    void showDetectionNumber(int detection);
    void showAuxiliaryNumber(int auxiliary);
    /// The input and area numbers and the output value on their displays, where they changed.
    void showNumbers();
    /// Something the numbers show may have changed: they are shown in time if they did.
    void numbersChanged();
    void applyOutputColors();
    QString outputText(int number);
    void clearInputLeds();
    void clearOutputLeds();
    void clearAuxiliaryOutputs();
    void setSectionVisible(bool visible);

    std::unique_ptr<Ui::InputOutputWidget> m_form;
    QVector<int> m_counters;
    QVector<LEDLabelWidget*> m_outputLeds;
    QVector<LEDLabelWidget*> m_inputLeds;
    QVector<LEDLabelWidget*> m_auxiliaryLeds;
    bool m_useCounter = false;
    int m_inputNumber = 0;
    int m_areaNumber = 0;
    int m_detectionNumber = 0;
    int m_auxiliaryNumber = 0;
    int m_inputCount = 0;
    int m_outputCount = 0;
    QByteArray m_auxiliaryOutput;
    bool m_invertedInput = false;
    bool m_invertedOutput = false;
    bool m_active = true;
    QJsonArray m_outputColorModel;
    ScriptValue m_independentVisibleFunction;
    bool m_independent = false;
    ScriptValue m_outputValueFunction;
    ScriptValue m_outputTextFunction;
    // The arguments (detection, independent) of the last output value computed, and its text.
    std::optional<std::pair<int, bool>> m_outputValueArguments;
    QString m_outputValueText;
    // What the output value display is to show, and what it and the number displays show, so
    // that an unchanged scan does not repaint them.
    QString m_outputValueWanted;
    QString m_shownOutputValue;
    int m_shownInput = 0;
    int m_shownArea = 0;
    PacedRefresh m_numbers;
};

#endif
