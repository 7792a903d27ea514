#include "panels/timesyncdialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QSignalMapper>

#include "framework/frameworkresources.h"
#include "framework/linkloss.h"
#include "panels/panelsresources.h"
#include "panels/qtimespan.h"
#include "sensor/exchangesequence.h"
#include "sensor/measurementlocker.h"
#include "ui_timesyncdialog.h"

namespace {

const QByteArray kClockKey = "system_date_time";
// The sensor's own form of its clock, in local time.
const QString kClockFormat = QStringLiteral("yyyy.MM.dd HH.mm.ss");
const int kClockLength = 19;
// Spelled as the sensor tool has always spelled it.
const char kRemoteValue[] = "DEFAUL_VALUE";
const int kDateTimeId = 1;

// The clock in a reply, or an invalid time when the reply is no clock reading: a reply of
// another length, and one of the right length that is no date either, so that garbage never
// passes for a cleared clock.
QDateTime clockOf(const QByteArray& value)
{
    if (value.size() != kClockLength) {
        return QDateTime();
    }
    return QDateTime::fromString(QString::fromLatin1(value), kClockFormat);
}

}  // namespace

TimeSyncDialog::TimeSyncDialog(QWidget* parent)
    : SkarnelPlugin(parent)
    , ui(new Ui::TimeSyncDialog)
    , m_signalMapper(new QSignalMapper)
    , m_showingRead([this] { readForShowing(); })
{
    initFrameworkResources();
    initPanelsResources();
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_signalMapper->setMapping(ui->system_date_time, kDateTimeId);
    connect(ui->system_date_time, &QDateTimeEdit::dateTimeChanged, m_signalMapper,
            qOverload<>(&QSignalMapper::map));
    connect(m_signalMapper, &QSignalMapper::mappedInt, this, &TimeSyncDialog::settingChanged);
    connect(ui->closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->readButton, &QToolButton::clicked, this, &TimeSyncDialog::readButtonClicked);
    connect(ui->writeButton, &QToolButton::clicked, this, &TimeSyncDialog::writeButtonClicked);
    connect(ui->syncButton, &QToolButton::clicked, this, &TimeSyncDialog::syncButtonClicked);

    const QDateTime now = QDateTime::currentDateTime();
    ui->system_date_time->setProperty(kRemoteValue, now);
    ui->system_date_time->setDateTime(now);
    // The edit may drop what it cannot show; the remote value is what it really holds.
    ui->system_date_time->setProperty(kRemoteValue, ui->system_date_time->dateTime());
    refreshHighlights();
}

TimeSyncDialog::~TimeSyncDialog()
{
    delete ui;
    delete m_signalMapper;
}

QString TimeSyncDialog::title() const
{
    return tr("Time Synchronization");
}

void TimeSyncDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Also puts "No data" back: the lag is shown again at the next refresh.
        ui->retranslateUi(this);
    }
    SkarnelPlugin::changeEvent(event);
}

void TimeSyncDialog::setSensor(AreaSensor* sensor)
{
    SkarnelPlugin::setSensor(sensor);
    m_showingRead.setSensor(sensor);
}

void TimeSyncDialog::setOperationRunning(const OwedExchange::OperationRunning& running)
{
    m_showingRead.setOperationRunning(running);
}

void TimeSyncDialog::showEvent(QShowEvent* event)
{
    SkarnelPlugin::showEvent(event);
    // Sent from the event loop, never from here: see the class comment.
    m_showingRead.owe();
}

void TimeSyncDialog::hideEvent(QHideEvent* event)
{
    SkarnelPlugin::hideEvent(event);
    // A panel put away before its read went out has nothing to show it in.
    if (!event->spontaneous()) {
        m_showingRead.forgive();
    }
}

void TimeSyncDialog::readForShowing()
{
    if (!isVisible()) {
        return;
    }
    readButtonClicked();
    // The read has released its lock by now, and every exchange from here runs inside one.
    // Closed while the read waited, the panel asks nothing more.
    if (hasConnectedSensor() && isVisible()) {
        const ExchangeSequence sequence(device, tr("Reading the sensor's clock"));
        MeasurementLocker locker(device->measurementWorker());
        updateTimeLag();
    }
}

bool TimeSyncDialog::hasConnectedSensor() const
{
    return device && device->isConnected();
}

bool TimeSyncDialog::isModified() const
{
    return ui->system_date_time->dateTime() !=
           ui->system_date_time->property(kRemoteValue).toDateTime();
}

void TimeSyncDialog::settingChanged(int param)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(m_signalMapper->mapping(param));
    if (!edit) {
        return;
    }
    const bool unchanged = edit->dateTime() == edit->property(kRemoteValue).toDateTime();
    QPalette palette = edit->palette();
    palette.setBrush(QPalette::Base, QBrush(unchanged ? Qt::white : Qt::yellow, Qt::SolidPattern));
    edit->setPalette(palette);
}

void TimeSyncDialog::refreshHighlights()
{
    settingChanged(kDateTimeId);
}

void TimeSyncDialog::updateTimeLag()
{
    if (!hasConnectedSensor()) {
        return;
    }
    // The sensor's clock shows whole seconds; the PC's is cut to the same, or a clock exactly
    // one hour ahead would read as 0:59:59 and one behind as 1:0:0.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    const QDateTime sensor = clockOf(
        device->getParameterValue(kClockKey, QByteArray(), KivParameter::USER_ACCESS_LEVEL));
    if (!sensor.isValid()) {
        return;
    }
    // Calendar parts run from the earlier time to the later: the size of the lag, not which
    // clock is ahead.
    ui->timeLag->setText((now - sensor).formatted(QStringLiteral("y/M/d h:m:s")));
}

void TimeSyncDialog::readButtonClicked()
{
    if (isModified()) {
        const QMessageBox::StandardButton answer =
            dialogs()->warn(this, QCoreApplication::applicationName(),
                            tr("The settings have been modified.") + QStringLiteral("\n\n") +
                                tr("Do you want to discard your changes?"),
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            return;
        }
    }
    if (!hasConnectedSensor()) {
        emit error(tr("Sensor not connected"), tr("User setting could not be read."));
        return;
    }
    ui->readButton->setEnabled(false);
    const ExchangeSequence sequence(device, tr("Reading the sensor's clock"));
    MeasurementLocker locker(device->measurementWorker());
    const QDateTime sensor = clockOf(
        device->getParameterValue(kClockKey, QByteArray(), KivParameter::USER_ACCESS_LEVEL));
    if (sensor.isValid()) {
        ui->system_date_time->setProperty(kRemoteValue, sensor);
        ui->system_date_time->setDateTime(sensor);
    }
    refreshHighlights();
    updateTimeLag();
    ui->readButton->setEnabled(true);
}

QString TimeSyncDialog::clockLeft(bool writeSent)
{
    // The sensor may have set its clock and lost only its answer: "not set" would be a claim
    // the window cannot make.
    return writeSent ? tr("Whether the sensor's clock was set could not be confirmed.")
                     : tr("The sensor's clock was not set.");
}

QString TimeSyncDialog::protectionOutcome(bool lifted, bool givenBack, const QString& notGivenBack)
{
    // Lifted for the write and given back, the sensor was without it for a moment: said, or
    // the user would not know it had left it.
    if (lifted && givenBack) {
        return QLatin1Char('\n') + tr("The sensor has its protection back.");
    }
    return notGivenBack;
}

void TimeSyncDialog::writeButtonClicked()
{
    if (!hasConnectedSensor()) {
        emit error(tr("Sensor not connected"), tr("User setting could not be written."));
        return;
    }
    ui->writeButton->setEnabled(false);
    const ExchangeSequence sequence(device, tr("Setting the sensor's clock"), true);
    MeasurementLocker locker(device->measurementWorker());
    // A request to leave the protection that the sensor took without answering is given back
    // as one it confirmed.
    bool switched = false;
    if (device->isProtectionState(true)) {
        switched = liftProtection() || mayBeUnprotected();
    } else {
        // A give-back the window still owes goes with this write's.
        switched = owesProtection();
    }
    const LinkLoss loss(device);
    bool written = false;
    // A write that went out before the link went may have been taken: only the answer is lost.
    bool writeSent = false;
    if (isModified()) {
        writeSent = !loss.happened();
        const QDateTime value = ui->system_date_time->dateTime();
        // A failed write is reported by the sensor layer; the yellow background stays.
        written = device->setParameterValue(kClockKey, value.toString(kClockFormat).toLatin1(),
                                            KivParameter::USER_ACCESS_LEVEL);
        if (written) {
            ui->system_date_time->setProperty(kRemoteValue, value);
        }
    }
    // A sensor gone meanwhile is told, not left to the yellow background. One that took the
    // time before it went holds it: that is no clock left unset, and the window tells of the
    // lost link itself.
    const bool stopped = loss.happened() && !written;
    refreshHighlights();
    if (!stopped && hasConnectedSensor()) {
        updateTimeLag();
    }
    // Given back before any box, so that the box tells the sensor as it is left; a sensor still
    // there is not left out of its protection by a cancel either. One gone with its protection
    // lifted is told so, or the user would take it for guarded.
    const bool givenBack = !switched || (hasConnectedSensor() && restoreProtection());
    const QString notGivenBack =
        givenBack ? QString() : QLatin1Char('\n') + loss.protectionNotGivenBackText();
    if (stopped) {
        loss.report(dialogs(), this,
                    loss.stopped(tr("Setting the sensor's clock")) + '\n' + clockLeft(writeSent) +
                        protectionOutcome(switched, givenBack, notGivenBack));
    } else if (!givenBack) {
        const QString text =
            (written ? tr("The sensor's clock was set.") : tr("The sensor's clock was not set.")) +
            notGivenBack;
        if (loss.happened()) {
            loss.report(dialogs(), this, text);
        } else {
            dialogs()->critical(this, QCoreApplication::applicationName(), text);
        }
    }
    // The panel closes with the link and opens again only on a connected sensor.
    ui->writeButton->setEnabled(true);
}

void TimeSyncDialog::syncButtonClicked()
{
    if (!hasConnectedSensor()) {
        emit error(tr("Sensor not connected"),
                   tr("The sensor's system time could not be updated."));
        return;
    }
    const ExchangeSequence sequence(device, tr("Setting the sensor's clock"), true);
    MeasurementLocker locker(device->measurementWorker());
    const LinkLoss loss(device);
    bool switched = false;
    if (device->isProtectionState(true)) {
        switched = liftProtection() || mayBeUnprotected();
    } else {
        // A give-back the window still owes goes with this write's.
        switched = owesProtection();
    }
    // The computer's time as the write goes out: taken at the press, a sensor that answered the
    // lift slowly was set seconds behind, and the box said it was updated.
    const QByteArray text = QDateTime::currentDateTime().toString(kClockFormat).toLatin1();
    const bool writeSent = !loss.happened();
    const bool ok = device->setParameterValue(kClockKey, text, KivParameter::USER_ACCESS_LEVEL);
    // Given back before the box: the box tells the sensor as it is left, and a give-back that
    // failed is said with the result.
    const bool givenBack = !switched || restoreProtection();
    const QString notGivenBack =
        givenBack ? QString() : QLatin1Char('\n') + loss.protectionNotGivenBackText();
    const QString title = QCoreApplication::applicationName();
    if (ok) {
        updateTimeLag();
        readButtonClicked();
        const QString done = tr("The sensor's system time successfully updated.");
        if (givenBack) {
            dialogs()->inform(this, title, done);
        } else if (loss.happened()) {
            loss.report(dialogs(), this, done + notGivenBack);
        } else {
            dialogs()->critical(this, title, done + notGivenBack);
        }
    } else if (loss.happened()) {
        loss.report(dialogs(), this,
                    loss.stopped(tr("Setting the sensor's clock")) + '\n' + clockLeft(writeSent) +
                        protectionOutcome(switched, givenBack, notGivenBack));
    } else {
        dialogs()->critical(this, title,
                            tr("Errors while updating the sensor's system time.") + notGivenBack);
    }
}
