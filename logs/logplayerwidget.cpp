#include "logs/logplayerwidget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "logs/logplayerform.h"
#include "logs/logrecordsdelegate.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"
#include "logs/thread.h"
#include "panels/ledlabelwidget.h"
#include "storage/arealistlimits.h"

LogPlayerWidget::LogPlayerWidget(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_proxy(new QSortFilterProxyModel(this))
    , m_model(new LogRecordsModel(this))
    , m_delegate(new LogRecordsDelegate(this))
    , m_form(std::make_unique<LogPlayerForm>(this))
{
    m_forwardThread = std::make_unique<Thread>([this](void*) { return playLoop(); }, this);
    m_reverseThread = std::make_unique<Thread>([this](void*) { return reversePlayLoop(); }, this);

    LogPlayerForm& form = *m_form;
    connect(form.openButton, &QToolButton::clicked, this, &LogPlayerWidget::openButtonClicked);
    connect(form.playButton, &QToolButton::clicked, this, &LogPlayerWidget::playButtonClicked);
    connect(form.stopButton, &QToolButton::clicked, this, &LogPlayerWidget::stopButtonClicked);
    connect(form.startButton, &QToolButton::clicked, this, &LogPlayerWidget::startButtonClicked);
    connect(form.endButton, &QToolButton::clicked, this, &LogPlayerWidget::endButtonClicked);
    connect(form.previousButton, &QToolButton::clicked, this,
            &LogPlayerWidget::previousButtonClicked);
    connect(form.nextButton, &QToolButton::clicked, this, &LogPlayerWidget::nextButtonClicked);
    connect(form.progressSlider, &QSlider::valueChanged, this,
            qOverload<int>(&LogPlayerWidget::positionChanged));
    connect(form.progressSlider, &QSlider::sliderPressed, this, &LogPlayerWidget::sliderPressed);
    connect(form.progressSlider, &QSlider::sliderReleased, this, &LogPlayerWidget::sliderReleased);
    connect(form.positionBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            qOverload<double>(&LogPlayerWidget::positionChanged));
    connect(form.recordsTableView, &LogRecordsTable::recordSelected, this,
            &LogPlayerWidget::recordSelected);
    connect(form.saveMarkButton, &QToolButton::clicked, this,
            &LogPlayerWidget::saveMarkButtonClicked);
    connect(form.openMarkButton, &QToolButton::clicked, this,
            &LogPlayerWidget::openMarkButtonClicked);
    connect(form.filterMarkButton, &QToolButton::toggled, this,
            &LogPlayerWidget::filterMarksToggled);
    connect(form.markAction, &QAction::triggered, this, &LogPlayerWidget::markShownRecord);
    // A mark file opened, or a log opened or closed, changes the marks under the record shown.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LogPlayerWidget::showMarkState);
    // The loops emit on their own threads; these arrive queued on the interface thread.
    connect(this, &LogPlayerWidget::readingStarted, this, &LogPlayerWidget::receivingThreadStarted);
    connect(this, &LogPlayerWidget::readingUpdate, this, &LogPlayerWidget::updateUI);
    connect(this, &LogPlayerWidget::readingStopped, this, &LogPlayerWidget::receivingThreadStopped);
    connect(this, &LogPlayerWidget::timestampGapDetected, this,
            &LogPlayerWidget::receivingTimestampGapDetected);
    connect(m_model, &LogRecordsModel::errorCodeExistChanged, this, [this](bool value) {
        m_errorCodeShown = value;
        m_form->recordsTableView->setColumnHidden(LogRecordsModel::ErrorCodeColumn, !value);
    });
    connect(&m_reader, &KivLogHandler::initProgress, form.loadingProgress, &QProgressBar::setValue);
    connect(&m_reader, &KivLogHandler::initializationStarted, this, [this] {
        m_form->loadingWidget->show();
        m_form->progressWidget->hide();
    });
    connect(&m_reader, &KivLogHandler::initializationEnded, this, [this] {
        m_form->loadingWidget->hide();
        m_form->progressWidget->show();
    });

    m_model->setLogHandler(&m_reader);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The marks filter keeps the rows whose timestamp cell the model answers with its mark.
    m_proxy->setFilterRole(LogRecordsModel::MarkRole);
    m_proxy->setFilterKeyColumn(LogRecordsModel::TimestampColumn);
    form.recordsTableView->setItemDelegate(m_delegate);
    setControlsEnabled(false);
    showMarkState();
    form.loadingWidget->hide();
    form.progressWidget->show();
    form.errorLED->setNumberVisible(false);
    form.errorLED->setColor(LEDIconManager::Red);
    form.errorLED->setActivated(false);
    form.errorLED->hide();
}

LogPlayerWidget::~LogPlayerWidget()
{
    m_forwardThread->stop();
    m_reverseThread->stop();
    // The reader closes its log as it goes, after the form: the model's reset must not reach
    // the form then.
    disconnect(m_model, nullptr, this, nullptr);
}

QString LogPlayerWidget::title() const
{
    return tr("Log Player");
}

bool LogPlayerWidget::isLogOpen() const
{
    return m_reader.isOpen();
}

QString LogPlayerWidget::logModel() const
{
    return isLogOpen() ? m_reader.model() : QString();
}

int LogPlayerWidget::outputCount() const
{
    return m_delegate->outputCount();
}

QJsonArray LogPlayerWidget::outputColorModel() const
{
    return m_delegate->outputColorModel();
}

void LogPlayerWidget::setPacer(ReplayPacer* pacer)
{
    m_pacer = pacer ? pacer : &m_sleepingPacer;
}

void LogPlayerWidget::setOutputColorModel(const QJsonArray& model)
{
    m_delegate->setOutputColorModel(model);
}

void LogPlayerWidget::setOutputCount(int count)
{
    m_delegate->setOutputCount(count);
}

void LogPlayerWidget::setErrorCodeModel(const QJsonObject& model)
{
    m_errorCodeModel = model;
    m_model->setErrorCodeModel(model);
}

void LogPlayerWidget::closeLog()
{
    if (!isLogOpen()) {
        return;
    }
    pauseLoops();
    m_reader.close();
    emit measurementStopped();
}

void LogPlayerWidget::stop()
{
    if (!isLogOpen()) {
        return;
    }
    pauseLoops();
    setControlsEnabled(false);
    m_reader.close();
    m_form->filenameLine->clear();
    {
        const QSignalBlocker spin(m_form->positionBox);
        const QSignalBlocker slider(m_form->progressSlider);
        m_form->positionBox->setValue(0);
        m_form->progressSlider->setValue(0);
    }
    setControlsEnabled(false);
    emit measurementStopped();
}

void LogPlayerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslate();
    }
    SkarnelPlugin::changeEvent(event);
}

void LogPlayerWidget::showEvent(QShowEvent* event)
{
    attachRecordsTable();
    SkarnelPlugin::showEvent(event);
}

// Set up while the window was built, the table's header measured the title of every column for
// a panel that the first window does not show: more than half of the player's cost at start.
void LogPlayerWidget::attachRecordsTable()
{
    if (m_tableAttached) {
        return;
    }
    m_tableAttached = true;
    LogRecordsTable* table = m_form->recordsTableView;
    table->setModel(m_proxy);
    table->setColumnHidden(LogRecordsModel::AuxiliaryColumn, true);
    table->setColumnHidden(LogRecordsModel::ErrorCodeColumn, !m_errorCodeShown);
}

void LogPlayerWidget::closeEvent(QCloseEvent* event)
{
    stop();
    SkarnelPlugin::closeEvent(event);
}

void LogPlayerWidget::hideEvent(QHideEvent* event)
{
    stop();
    SkarnelPlugin::hideEvent(event);
}

void LogPlayerWidget::openButtonClicked()
{
    LogPlayerForm& form = *m_form;
    form.openButton->setEnabled(false);
    const QString path = dialogs()->openFileName(this, tr("Open Sensor Data"), QDir::currentPath(),
                                                 tr("Log file (*.ubh)"));
    if (!path.isEmpty()) {
        QDir::setCurrent(QFileInfo(path).absolutePath());
        if (isLogOpen()) {
            stopButtonClicked();
            m_reader.close();
            emit measurementStopped();
        }
        bool loaded = m_reader.open(path);
        setControlsEnabled(false);
        QString why;
        if (loaded) {
            // Indexing lets events in: the shell may close the log meanwhile, and then the
            // open goes no further.
            const bool indexed = m_reader.getDataInit(true) && isLogOpen();
            if (indexed && m_reader.recordCount() == 0) {
                // A damaged log would otherwise show as a log without records, its damage
                // unsaid.
                why = recordlessText(m_reader.whyNoRecord());
                m_reader.close();
                loaded = false;
            } else if (indexed) {
                emit logFileOpened(m_reader.model());
                if (isLogOpen()) {
                    warnOfTooLongValues();
                }
                if (isLogOpen()) {
                    showOpenedLog(path);
                }
            } else if (isLogOpen() && !m_reader.hasLogHeader()) {
                // An empty or foreign file would otherwise show as a log without records.
                m_reader.close();
                loaded = false;
            }
        }
        if (!loaded) {
            // A log open before was closed for this one: nothing of it may look open still.
            form.filenameLine->clear();
            form.logTime->clear();
            const QSignalBlocker spin(form.positionBox);
            const QSignalBlocker slider(form.progressSlider);
            form.positionBox->setValue(0);
            form.progressSlider->setValue(0);
            const QString text = tr("Could not load the selected file.");
            dialogs()->critical(this, QCoreApplication::applicationName(),
                                why.isEmpty() ? text : text + QLatin1Char('\n') + why,
                                QMessageBox::Ok);
        }
    }
    form.openButton->setEnabled(true);
}

QString LogPlayerWidget::recordlessText(KivLogHandler::Recordless why)
{
    switch (why) {
        case KivLogHandler::Recordless::LoneCarriageReturns:
            return tr(
                "The log holds no readable record: its lines end in a carriage return "
                "alone, which no log is written with.");
        case KivLogHandler::Recordless::EndsInHeader:
            return tr(
                "The log holds no readable record: it ends inside its header, as a "
                "recording cut short does.");
        case KivLogHandler::Recordless::HeaderOnly:
            break;
    }
    return tr("The log holds no readable record: it ends with its header, before a first scan.");
}

// A project holds no more areas, nor an area more regions, than a sensor's commands number. The
// area table builds every region of the areas it is given: an area record of a few hundred
// kilobytes with thousands of regions held the window for minutes. Such a record is left out
// as one too long to read is.
bool LogPlayerWidget::areasFitProject() const
{
    return AreaListLimits::fits(m_reader.areasText());
}

void LogPlayerWidget::warnOfTooLongValues()
{
    QStringList tags = m_reader.tooLongValues();
    const QString areas = QStringLiteral("[areaRecord]");
    if (!tags.contains(areas) && !areasFitProject()) {
        tags << areas;
    }
    QStringList names;
    for (const QString& tag : qAsConst(tags)) {
        if (tag == QLatin1String("[areaRecord]")) {
            names << tr("the areas");
        } else if (tag == QLatin1String("[settingRecord]")) {
            names << tr("the settings");
        } else if (tag == QLatin1String("[areaInputMapRecord]")) {
            names << tr("the area input map");
        } else {
            names << tag;
        }
    }
    if (!names.isEmpty()) {
        dialogs()->warn(this, QCoreApplication::applicationName(),
                        tr("Some values of this log's header are too long to read and were left "
                           "out: %1. The scans are replayed without them.")
                            .arg(QLocale().createSeparatedList(names)));
    }
}

void LogPlayerWidget::showOpenedLog(const QString& path)
{
    LogPlayerForm& form = *m_form;
    attachRecordsTable();
    form.filenameLine->setText(path);
    m_converter = Converter(m_reader.frontStep(), m_reader.totalSteps(), m_reader.startStep(),
                            m_reader.endStep());
    const QString auxiliaries = m_reader.auxiliaryOutputs();
    if (!auxiliaries.isEmpty()) {
        m_delegate->setAuxiliaryCount(auxiliaries.split(QLatin1Char(';')).size());
        form.recordsTableView->setColumnHidden(LogRecordsModel::AuxiliaryColumn, false);
    } else {
        form.recordsTableView->setColumnHidden(LogRecordsModel::AuxiliaryColumn, true);
    }
    emit areaModelLoaded(areasFitProject() ? m_reader.areasText() : QString());
    emit settingModelLoaded(m_reader.settingsText());
    emit areaInputMapModelLoaded(m_reader.areaInputMapText());
    // A receiver of the project texts may have closed the log as well.
    if (!isLogOpen()) {
        return;
    }
    const int last = qMax(0, int(m_reader.recordCount()) - 1);
    form.progressSlider->setMaximum(last);
    form.progressSlider->setValue(0);
    form.positionBox->setMaximum(last);
    form.positionBox->setValue(0);
    setControlsEnabled(true);
    m_failedReads = 0;
    {
        const QSignalBlocker blocker(form.recordsTableView);
        showCurrentRow(0);
    }
    emit measurementStarted();
    playButtonClicked();
}

void LogPlayerWidget::setControlsEnabled(bool enabled)
{
    LogPlayerForm& form = *m_form;
    for (QWidget* control :
         {static_cast<QWidget*>(form.startButton), static_cast<QWidget*>(form.playButton),
          static_cast<QWidget*>(form.endButton), static_cast<QWidget*>(form.nextButton),
          static_cast<QWidget*>(form.previousButton), form.progressWidget}) {
        control->setEnabled(enabled);
    }
    form.stopButton->setEnabled(false);
}

void LogPlayerWidget::startThread(Thread& thread)
{
    thread.start();
    m_form->recordsTableView->setEnabled(false);
}

QPair<bool, bool> LogPlayerWidget::pauseLoops()
{
    const bool forward = m_forwardThread->isRunning();
    const bool reverse = m_reverseThread->isRunning();
    for (Thread* thread : {m_forwardThread.get(), m_reverseThread.get()}) {
        if (thread->isRunning()) {
            thread->stop();
            m_form->recordsTableView->setEnabled(true);
        }
    }
    return qMakePair(forward, reverse);
}

void LogPlayerWidget::stopOther(const Thread& thread)
{
    Thread& other = &thread == m_forwardThread.get() ? *m_reverseThread : *m_forwardThread;
    if (other.isRunning()) {
        other.stop();
        m_form->recordsTableView->setEnabled(true);
    }
}

QWidget* LogPlayerWidget::controls() const
{
    return m_form->groupBox_3;
}

QList<QWidget*> LogPlayerWidget::commands() const
{
    return {m_form->groupBox_3, m_form->markGroup};
}

void LogPlayerWidget::playButtonClicked()
{
    if (m_forwardThread->isRunning() || !isLogOpen()) {
        return;
    }
    // The loops share the jump reference: it may change only while neither runs.
    stopOther(*m_forwardThread);
    m_referenceOutputs.clear();
    m_jumpMode = false;
    startThread(*m_forwardThread);
}

void LogPlayerWidget::stopButtonClicked()
{
    pauseLoops();
}

void LogPlayerWidget::seekAndShow(int position)
{
    const QPair<bool, bool> running = pauseLoops();
    if (isLogOpen()) {
        m_reader.seek(position);
    }
    if (running.first) {
        startThread(*m_forwardThread);
    }
    if (running.second) {
        startThread(*m_reverseThread);
    }
    if (!running.first && !running.second) {
        replayProcess();
    }
}

void LogPlayerWidget::startButtonClicked()
{
    seekAndShow(0);
}

void LogPlayerWidget::endButtonClicked()
{
    seekAndShow(int(m_reader.recordCount()) - 1);
}

void LogPlayerWidget::nextButtonClicked()
{
    if (m_form->stopButton->isEnabled()) {
        stopButtonClicked();
    }
    if (m_forwardThread->isRunning() || !isLogOpen()) {
        return;
    }
    stopOther(*m_forwardThread);
    m_referenceOutputs.clear();
    m_jumpMode = true;
    startThread(*m_forwardThread);
}

void LogPlayerWidget::previousButtonClicked()
{
    if (m_form->stopButton->isEnabled()) {
        stopButtonClicked();
    }
    if (m_reverseThread->isRunning() || !isLogOpen()) {
        return;
    }
    stopOther(*m_reverseThread);
    m_referenceOutputs.clear();
    m_jumpMode = true;
    startThread(*m_reverseThread);
}

void LogPlayerWidget::reverseButtonClicked()
{
    if (m_reverseThread->isRunning() || !isLogOpen()) {
        return;
    }
    stopOther(*m_reverseThread);
    m_referenceOutputs.clear();
    m_jumpMode = false;
    startThread(*m_reverseThread);
}

void LogPlayerWidget::positionChanged(int value)
{
    if (!isLogOpen()) {
        return;
    }
    m_reader.seek(value);
    if (!m_forwardThread->isRunning() && !m_reverseThread->isRunning()) {
        replayProcess();
    }
}

void LogPlayerWidget::positionChanged(double value)
{
    positionChanged(qRound(value));
}

void LogPlayerWidget::recordSelected(int row)
{
    // While the marks filter the table, its rows are the proxy's, not record positions.
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, 0));
    if (source.isValid()) {
        positionChanged(source.row());
    }
}

bool LogPlayerWidget::replayProcess()
{
    if (!isLogOpen()) {
        return false;
    }
    ScanRecord record;
    const int number = m_reader.readRecord(record);
    if (number < 0) {
        if (m_failedReads <= 10) {
            ++m_failedReads;
        } else {
            stopButtonClicked();
        }
        return false;
    }
    m_failedReads = 0;
    record.logTime = m_reader.currentRecordTime();
    emitReplies(record);
    updateUI(number, record.logTime);
    return true;
}

void LogPlayerWidget::sliderPressed()
{
    QSlider* slider = m_form->progressSlider;
    const QPair<bool, bool> running = pauseLoops();
    slider->setProperty("Started", running.first);
    slider->setProperty("Reversed", running.second);
}

void LogPlayerWidget::sliderReleased()
{
    QSlider* slider = m_form->progressSlider;
    if (slider->property("Started").toBool()) {
        startThread(*m_forwardThread);
    }
    if (slider->property("Reversed").toBool()) {
        startThread(*m_reverseThread);
    }
}

void LogPlayerWidget::showCurrentRow(int position)
{
    LogRecordsTable* table = m_form->recordsTableView;
    const QModelIndex row =
        m_proxy->mapFromSource(m_model->index(position, LogRecordsModel::TimestampColumn));
    if (row.isValid()) {
        table->setCurrentIndex(row);
    }
}

void LogPlayerWidget::updateUI(long pos, const QString& logTime)
{
    LogPlayerForm& form = *m_form;
    const QSignalBlocker slider(form.progressSlider);
    const QSignalBlocker spin(form.positionBox);
    const QSignalBlocker table(form.recordsTableView);
    const bool open = isLogOpen();
    const int position = open ? int(pos) : 0;
    form.logTime->setText(open ? logTime : QString());
    form.progressSlider->setValue(position);
    form.positionBox->setValue(position);
    if (form.recordsTableView->isEnabled()) {
        showCurrentRow(position);
    }
    showMarkState();
}

void LogPlayerWidget::receivingThreadStarted()
{
    m_form->playButton->setEnabled(false);
    m_form->stopButton->setEnabled(true);
    m_form->recordsTableView->setEnabled(false);
}

void LogPlayerWidget::receivingThreadStopped()
{
    LogPlayerForm& form = *m_form;
    form.playButton->setEnabled(isLogOpen());
    form.stopButton->setEnabled(false);
    const int last = m_reader.currentIndex() - 1;
    updateUI(last, m_reader.currentRecordTime());
    form.recordsTableView->setEnabled(true);
    const QSignalBlocker blocker(form.recordsTableView);
    showCurrentRow(last);
}

void LogPlayerWidget::receivingTimestampGapDetected()
{
    m_form->errorLED->activate();
    QTimer::singleShot(1000, m_form->errorLED, &LEDLabelWidget::deactivate);
}
