#ifndef APPLICATIONSETTINGSDIALOG_H
#define APPLICATIONSETTINGSDIALOG_H

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include "framework/scriptvalue.h"

class LEDButtonWidget;

namespace Ui {
class ApplicationSettingsDialog;
}

/// The user's preferences: kept in the user settings file, announced through the signals as
/// they change, and offered to the main window through the getters. Its row of output LEDs
/// picks the outputs that make the program beep; options the connected sensor cannot use are
/// hidden.
class ApplicationSettingsDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(
        bool invertedInput READ invertedInput WRITE setInvertedInput NOTIFY invertedInputChanged)
    Q_PROPERTY(int outputCount READ outputCount WRITE setOutputCount NOTIFY outputCountChanged)
    Q_PROPERTY(QString settingFilePath READ settingFilePath WRITE setSettingFilePath NOTIFY
                   settingFilePathChanged)

public:
    /// The widest beep mask the spin box holds: one bit per output, in a non-negative int.
    static constexpr int kMaxOutputCount = 31;

    /// Loads the options from the user settings file.
    explicit ApplicationSettingsDialog(QWidget* parent = nullptr);
    /// Saves every option.
    ~ApplicationSettingsDialog() override;

    void saveSettings();
    void loadSettings();
    /// Read from the file itself, not from the check box.
    bool isSyncSensorTimeOnConnect() const;

    bool isDistanceOnlySupport() const;
    bool isPrioritizeRecording() const;
    bool isSettingsPerArea() const;
    bool isDistancePlotPolygon() const;
    bool isErrorStepAsZero() const;
    bool isCheckCRC() const;
    bool invertedInput() const;
    bool isBeepOutputActive() const;
    /// The mask of the beeping outputs, bit n - 1 for output n.
    int beepDetection() const;
    bool isOrientationControl() const;
    int outputCount() const { return m_outputCount; }
    QString settingFilePath() const { return m_settingFilePath; }

    /// Checks "per Area" when true, "per Region" when false.
    void setSettingsPerArea(bool perArea);
    /// Unavailable unchecks and disables the option.
    void setDistanceOnlyAvailable(bool available);

    // Unavailable hides the option (and unchecks it where that matters); available only lets
    // it be shown again, with its check state left as it is.
    void setSettingPerRegionAvailable(bool available);
    void setInvertedInputAvailable(bool available);
    void setSyncTimeAvailable(bool available);
    void setBeepOutputAvailable(bool available);

    /// Shows every option of a group box whose "hide" property is not set, and a group box
    /// only while one of its options is shown.
    void applyHiddenOptions();
    void updateSettingPerRegionText();
    void updateOutputColors();

signals:
    void settingsPerAreaOrRegion(bool value);
    void distancePlotPolygonOrPoint(bool value);
    void errorStepAsZero(bool value);
    void distanceOnlySupport(bool value);
    void prioritizeRecording(bool value);
    void checkCRC(bool value);
    void beepOutputActive(bool value);
    void beepOutputBitChanged(int bit);
    void beepDetectionChanged(int detection);
    void invertedInputChanged(bool invertedInput);
    void outputCountChanged(int outputCount);
    void settingFilePathChanged(const QString& settingFilePath);
    void orientationControlChanged(bool controlInput);

public slots:
    void setInvertedInput(bool invertedInput);
    /// Rebuilds the LED row, highest output at the left; counts beyond what the beep mask
    /// holds are cut to it.
    void setOutputCount(int count);
    /// Loads every option from the file at `path`.
    void setSettingFilePath(const QString& path);
    /// Enables the LEDs and makes every output beep, or disables them and clears the mask.
    void updateBeepOutput(bool value);
    /// Shows the mask `value` on the LEDs.
    void updateOutputsBox(int value);
    /// Takes the mask from the LEDs.
    void updateOutputs();
    void setOutputColorModel(const QJsonArray& model);
    /// The LED label of output `number`: the profile's function of it, else the number.
    QString getOutputText(int number);
    /// Takes the profile's "output_text" function; the LEDs show it from the next rebuild.
    void setOutputSettingsModel(const QJsonObject& model);
    void setMultiSectionSupport(bool value);
    void setOrientationControl(bool state);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void connectOptions();
    void saveAfterChange();
    /// `count` cut to 0 .. kMaxOutputCount, logged when it had to be cut.
    static int boundedOutputCount(int count);
    void clearOutputButtons();

    Ui::ApplicationSettingsDialog* m_ui;
    QVector<LEDButtonWidget*> m_outputButtons;
    int m_outputCount = 0;
    QString m_settingFilePath;
    QJsonArray m_outputColorModel;
    ScriptValue m_outputTextFunction;
    bool m_multiSectionSupport = false;
    /// Set while the options are read from a file: the toggles that save must not write a
    /// half-loaded mix of two files into the new one.
    bool m_loading = false;
};

#endif
