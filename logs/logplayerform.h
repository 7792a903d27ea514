#ifndef LOGPLAYERFORM_H
#define LOGPLAYERFORM_H

class LEDLabelWidget;
class LogRecordsTable;
class QAction;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QToolButton;
class QWidget;

/// The log player's child widgets, named as the panel and its tests find them.
class LogPlayerForm
{
public:
    /// Builds the widgets into `panel`, which owns them.
    explicit LogPlayerForm(QWidget* panel);
    /// Sets every text again, in the current language.
    void retranslate();

    QWidget* panel;
    QGroupBox* groupBox;
    QLineEdit* filenameLine;
    QToolButton* openButton;
    QGroupBox* groupBox_2;
    QWidget* loadingWidget;
    QProgressBar* loadingProgress;
    QWidget* progressWidget;
    QLabel* logTime;
    QWidget* progressControlWidget;
    QSlider* progressSlider;
    QDoubleSpinBox* positionBox;
    LEDLabelWidget* errorLED;
    QGroupBox* groupBox_3;
    QToolButton* startButton;
    QToolButton* previousButton;
    QToolButton* playButton;
    QToolButton* stopButton;
    QToolButton* nextButton;
    QToolButton* endButton;
    LogRecordsTable* recordsTableView;
    QGroupBox* markGroup;
    /// Marks or unmarks the record shown, from its button or its key.
    QAction* markAction;
    QToolButton* markButton;
    QToolButton* filterMarkButton;
    QToolButton* saveMarkButton;
    QToolButton* openMarkButton;
};

#endif
