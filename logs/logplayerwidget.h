#ifndef LOGPLAYERWIDGET_H
#define LOGPLAYERWIDGET_H

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QVector>
#include <atomic>
#include <memory>

#include "framework/skarnelplugin.h"
#include "logs/kivloghandler.h"
#include "logs/replaypacer.h"
#include "sensor/converter.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementresponse.h"
#include "sensor/variablearearesponse.h"

class LogPlayerForm;
class LogRecordsDelegate;
class LogRecordsModel;
class Thread;

/// Replays a recorded scan log as if the scans came from the sensor: forwards in the rhythm
/// they were recorded in, record by record under the user's hand, or as a jump to the next or
/// the previous change of the detection outputs. Replay runs on two threads of its own; the
/// replies leave the panel as the same types the measurement worker delivers.
///
/// The replay loops share the jump reference and the failure count with the interface thread
/// without a lock: the interface changes them only while no loop runs (every path that does
/// stops the loops first or runs before a start), except the jump flag, which is atomic.
class LogPlayerWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit LogPlayerWidget(QWidget* parent = nullptr);
    /// Stops the replay first: the loops use the reader and emit from this panel.
    ~LogPlayerWidget() override;

    QString title() const override;
    bool isLogOpen() const;
    /// The open log's model text.
    QString logModel() const;
    /// The open log's scan geometry, which the shell uses instead of the sensor's meanwhile.
    Converter converter() const { return m_converter; }
    /// Stops the replay, closes the open log and says so; nothing without one.
    void closeLog();

    int outputCount() const;
    QJsonArray outputColorModel() const;
    QJsonObject errorCodeModel() const { return m_errorCodeModel; }

    /// What the loops wait with between records; not owned, null returns to sleeping.
    void setPacer(ReplayPacer* pacer);
    /// The model of the records table, with the marks.
    LogRecordsModel* recordsModel() const { return m_model; }
    /// The replay's operation buttons (start, previous, play, pause, next, end), which a holder
    /// that scrolls the panel keeps outside the part that scrolls, in sight.
    QWidget* controls() const;
    /// The rows of commands that stay in sight however short the panel: the operation buttons
    /// and the marks' buttons.
    QList<QWidget*> commands() const;

public slots:
    /// Ends any run and closes the log; nothing without one.
    void stop();
    void setOutputColorModel(const QJsonArray& model);
    void setOutputCount(int count);
    void setErrorCodeModel(const QJsonObject& model);

signals:
    void measurementAvailable(const MeasurementResponse& response);
    void variableAreaAvailable(const VariableAreaResponse& response);
    void measurementStarted();
    void measurementStopped();
    void readingStopped();
    void timestampGapDetected();
    void readingUpdate(long pos, const QString& logTime);
    void readingStarted();
    void logFileOpened(const QString& model);
    void areaModelLoaded(const QString& model);
    void settingModelLoaded(const QString& model);
    void areaInputMapModelLoaded(const QString& model);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    bool replayProcess();
    void positionChanged(int value);
    void positionChanged(double value);
    void openButtonClicked();
    void playButtonClicked();
    void stopButtonClicked();
    void startButtonClicked();
    void endButtonClicked();
    void previousButtonClicked();
    void reverseButtonClicked();
    void nextButtonClicked();
    void saveMarkButtonClicked();
    void openMarkButtonClicked();
    void filterMarksToggled(bool checked);
    /// Marks the record shown, or takes its mark away.
    void markShownRecord(bool marked);
    /// Checks the mark button when the record shown is marked.
    void showMarkState();
    void receivingThreadStopped();
    void receivingThreadStarted();
    void receivingTimestampGapDetected();
    void updateUI(long pos, const QString& logTime);
    void sliderPressed();
    void sliderReleased();
    void recordSelected(int row);

private:
    /// Takes the marks of the file `name` that name records of the open log, each once, and
    /// tells of those left out.
    void takeMarks(const QList<int>& marks, const QString& name);
    int playLoop();
    int reversePlayLoop();
    /// Reads the next record for a loop; false once the failures in a row end the run.
    bool readForLoop(ScanRecord& record, int& number, bool& failed);
    void emitReplies(const ScanRecord& record);
    /// Waits `step` milliseconds on the pacer, or reports a gap of 500 ms or more instead.
    void pace(qint64 step);
    /// Paces and emits a record of a plain run, and moves the run's time on to it.
    void replayInTime(const ScanRecord& record, quint64& prevTime, bool& sameTime);
    void startThread(Thread& thread);
    /// Whether the open log's areas are no more, nor with more regions, than a project holds.
    bool areasFitProject() const;
    /// What the user is told of a log without a record.
    static QString recordlessText(KivLogHandler::Recordless why);
    /// Names the header values of the open log that were too long to read, when there are any.
    void warnOfTooLongValues();
    void showOpenedLog(const QString& path);
    void setControlsEnabled(bool enabled);
    /// Stops `thread`'s counterpart, so that never both loops run.
    void stopOther(const Thread& thread);
    /// Stops the running loops; returns which ran (forward, reverse).
    QPair<bool, bool> pauseLoops();
    void seekAndShow(int position);
    void showCurrentRow(int position);
    /// Hands the records to their table, once: on the panel's first showing or the first log
    /// opened, whichever comes first.
    void attachRecordsTable();

    KivLogHandler m_reader;
    QPointer<QSortFilterProxyModel> m_proxy;
    LogRecordsModel* m_model = nullptr;
    LogRecordsDelegate* m_delegate = nullptr;
    QVector<int> m_referenceOutputs;
    Converter m_converter;
    int m_failedReads = 0;
    bool m_tableAttached = false;
    /// Whether the open log has error codes, for a table attached after the log told it.
    bool m_errorCodeShown = false;
    std::atomic<bool> m_jumpMode{false};
    KivInformation m_emptyInformation;
    QJsonObject m_errorCodeModel;
    SleepingReplayPacer m_sleepingPacer;
    std::atomic<ReplayPacer*> m_pacer{&m_sleepingPacer};
    std::unique_ptr<LogPlayerForm> m_form;
    std::unique_ptr<Thread> m_forwardThread;
    std::unique_ptr<Thread> m_reverseThread;
};

#endif
