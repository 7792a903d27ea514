#include "panels/simulationdialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLayoutItem>
#include <QShowEvent>

#include "framework/linkloss.h"
#include "framework/waitfor.h"
#include "panels/checkedstatestobits.h"
#include "panels/ledbuttonwidget.h"
#include "panels/outputledcolor.h"
#include "panels/outputleds.h"
#include "panels/panelslogging.h"
#include "panels/panelsresources.h"
#include "panels/sensorwords.h"
#include "sensor/exchangegate.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"
#include "ui_simulationdialog.h"

namespace {

const int kButtonSize = 38;
// Masks are ints: 31 buttons is the most whose mask fits, and a count from a damaged
// information table must not build thousands of buttons.
const int kMaxButtons = 31;
// The auxiliary outputs take the top bits of the 16-bit output word, the first name bit 15.
const int kAuxiliaryTopBit = 15;
// How often the sensor's information is read again before a simulated fault counts as not
// confirmed.
const int kFaultTries = 5;
const int kAuxiliarySpacing = 20;

int boundedCount(int count, const char* row)
{
    const int bounded = qBound(0, count, kMaxButtons);
    if (bounded != count) {
        qCWarning(lcPanels) << "Simulation:" << count << row << "are outside 0 to" << kMaxButtons
                            << "; using" << bounded;
    }
    return bounded;
}

int maskOf(int count)
{
    return static_cast<int>((qint64(1) << count) - 1);
}

void removeButtons(QVector<LEDButtonWidget*>& buttons, QLayout* layout)
{
    for (LEDButtonWidget* button : qAsConst(buttons)) {
        layout->removeWidget(button);
        delete button;
    }
    buttons.clear();
}

int valueOfBits(const QByteArray& bits)
{
    bool ok = false;
    const qint64 value = bits.toLongLong(&ok, 2);
    return ok ? static_cast<int>(value) : 0;
}

// Checks button i exactly when character i of the value's binary text, `count` wide, is "1";
// the buttons' signals stay blocked so that the box is not set back from them.
void checkButtons(const QVector<LEDButtonWidget*>& buttons, int value, int count)
{
    const QString bits = QString::number(static_cast<quint32>(value), 2)
                             .rightJustified(count, QLatin1Char('0'), true);
    for (int i = 0; i < buttons.size() && i < bits.size(); ++i) {
        LEDButtonWidget* button = buttons.at(i);
        const bool blocked = button->blockSignals(true);
        button->setChecked(bits.at(i) == QLatin1Char('1'));
        button->blockSignals(blocked);
    }
}

}  // namespace

SimulationDialog::SimulationDialog(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(std::make_unique<Ui::SimulationDialog>())
    , m_outputColorModel(defaultOutputColorModel())
    , m_simulationEnd([this] { sendSimulationEnd(); })
{
    initPanelsResources();
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_form->inputBox->setValue(0);
    m_form->inputBox->setMaximum(0);
    m_form->outputBox->setValue(0);
    m_form->outputBox->setMaximum(0);
    m_form->outputBox->setEnabled(false);
    m_form->inputGroupBox->setChecked(false);
    m_form->inputGroupBox->setEnabled(false);
    m_form->outputGroupBox->setChecked(false);
    m_form->outputGroupBox->setEnabled(false);
    m_form->applyButton->setEnabled(hasConnectedSensor());

    m_faultButton = new LEDButtonWidget(this);
    m_faultButton->setObjectName(QStringLiteral("faultButton"));
    m_faultButton->setColor(LEDIconManager::Red);
    m_faultButton->setFixedSize(kButtonSize, kButtonSize);
    m_faultButton->setAutoRaise(true);
    m_form->faultLayout->insertWidget(1, m_faultButton);

    connect(m_form->applyButton, &QToolButton::clicked, this,
            &SimulationDialog::applyButtonClicked);
    connect(m_form->inputBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &SimulationDialog::updateInputsBox);
    connect(m_form->outputBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &SimulationDialog::updateOutputsBox);
    connect(m_form->inputGroupBox, &QGroupBox::toggled, this, [this](bool checked) {
        if (!checked) {
            m_form->inputBox->setValue(0);
        }
    });
    connect(m_form->outputGroupBox, &QGroupBox::toggled, this, [this](bool checked) {
        if (checked) {
            m_form->outputBox->setEnabled(!m_outputButtons.isEmpty());
        } else {
            m_form->outputBox->setEnabled(false);
            m_form->outputBox->setValue(0);
        }
    });
}

SimulationDialog::~SimulationDialog() = default;

QString SimulationDialog::title() const
{
    return tr("I/O Simulation");
}

QWidget* SimulationDialog::commands() const
{
    return m_form->commandRow;
}

void SimulationDialog::setSensor(AreaSensor* sensor)
{
    if (device && device != sensor) {
        disconnect(device, &AreaSensor::informationChanged, this,
                   &SimulationDialog::sensorInformationChanged);
    }
    SkarnelPlugin::setSensor(sensor);
    m_simulationEnd.setSensor(sensor);
    if (device) {
        connect(device, &AreaSensor::informationChanged, this,
                &SimulationDialog::sensorInformationChanged, Qt::UniqueConnection);
    }
}

bool SimulationDialog::hasConnectedSensor() const
{
    return device && device->isConnected();
}

bool SimulationDialog::isSensorSimulating() const
{
    const auto* sensor = qobject_cast<const KivDevice*>(device.data());
    return sensor && sensor->isSimulationActive();
}

void SimulationDialog::sensorInformationChanged()
{
    // A simulated fault puts the sensor in its error state: Apply is what ends it from there.
    m_form->applyButton->setEnabled(hasConnectedSensor() &&
                                    (device->isProtectionState(false) ||
                                     (device->isErrorState(false) && isSensorSimulating())));
}

void SimulationDialog::setInputCount(int count)
{
    count = boundedCount(count, "inputs");
    if (count == m_inputCount) {
        return;
    }
    m_inputCount = count;
    removeButtons(m_inputButtons, m_form->inputsLayout);

    const bool blocked = m_form->inputBox->blockSignals(true);
    m_form->inputBox->setMaximum(maskOf(count));
    for (int number = count; number >= 1; --number) {
        auto* button = new LEDButtonWidget(this);
        m_inputButtons.append(button);
        button->setText(QString::number(number));
        button->setNumberVisible(true);
        button->setColor(LEDIconManager::Green);
        button->setAutoRaise(true);
        button->setFixedSize(kButtonSize, kButtonSize);
        m_form->inputsLayout->addWidget(button);
        connect(button, &LEDButtonWidget::toggled, this, &SimulationDialog::updateInputs);
    }
    if (count < 1) {
        m_form->inputGroupBox->setEnabled(false);
        m_form->inputGroupBox->setChecked(false);
    } else {
        m_form->inputGroupBox->setEnabled(true);
    }
    adjustSize();
    updateInputsBox();
    emit inputCountChanged(count);
    m_form->inputBox->blockSignals(blocked);
}

void SimulationDialog::setOutputCount(int count)
{
    count = boundedCount(count, "outputs");
    if (count == m_outputCount) {
        return;
    }
    m_outputCount = count;
    removeButtons(m_outputButtons, m_form->outputsLayout);

    const bool blocked = m_form->outputBox->blockSignals(true);
    m_form->outputBox->setMaximum(maskOf(count));
    for (int number = count; number >= 1; --number) {
        auto* button =
            makeOutputButton(this, getOutputText(number),
                             outputLedColor(m_outputColorModel, number - 1), kButtonSize);
        m_outputButtons.append(button);
        m_form->outputsLayout->addWidget(button);
        connect(button, &LEDButtonWidget::toggled, this, &SimulationDialog::updateOutputs);
    }
    if (m_outputCount > 0 || !m_auxiliaryButtons.isEmpty()) {
        m_form->outputGroupBox->setEnabled(true);
        m_form->outputBox->setEnabled(m_form->outputGroupBox->isChecked() && m_outputCount > 0);
    } else {
        m_form->outputGroupBox->setEnabled(false);
        m_form->outputGroupBox->setChecked(false);
        m_form->outputBox->setEnabled(false);
    }
    adjustSize();
    updateOutputsBox();
    emit outputCountChanged(count);
    m_form->outputBox->blockSignals(blocked);
}

void SimulationDialog::updateInputs()
{
    m_form->inputBox->setValue(valueOfBits(checkedStatesToBits(m_inputButtons)));
}

void SimulationDialog::updateOutputs()
{
    m_form->outputBox->setValue(valueOfBits(checkedStatesToBits(m_outputButtons)));
}

void SimulationDialog::updateInputsBox()
{
    checkButtons(m_inputButtons, m_form->inputBox->value(), m_inputCount);
}

void SimulationDialog::updateOutputsBox()
{
    checkButtons(m_outputButtons, m_form->outputBox->value(), m_outputCount);
}

void SimulationDialog::setOutputColorModel(const QJsonArray& model)
{
    if (model == m_outputColorModel) {
        return;
    }
    m_outputColorModel = model;
    applyOutputColors();
}

void SimulationDialog::applyOutputColors()
{
    const int count = m_outputButtons.size();
    for (int i = 0; i < count; ++i) {
        m_outputButtons.at(i)->setColor(outputLedColor(m_outputColorModel, count - 1 - i));
    }
}

void SimulationDialog::setOutputSettingsModel(const QJsonObject& model)
{
    takeOutputTextFunction(model, m_outputTextFunction, lcPanels());
}

QString SimulationDialog::getOutputText(int number)
{
    return outputText(m_outputTextFunction, number);
}

void SimulationDialog::setDelay(int delay)
{
    if (delay == m_delay) {
        return;
    }
    m_delay = delay;
    emit delayChanged(delay);
}

void SimulationDialog::clearAuxiliaryOutputs()
{
    while (QLayoutItem* item = m_form->auxOutputsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_auxiliaryButtons.clear();
    m_auxiliaryLabels.clear();
}

void SimulationDialog::showAuxiliaryNames()
{
    for (QLabel* label : qAsConst(m_auxiliaryLabels)) {
        label->setText(auxiliaryOutputName(label->objectName().toUtf8()) + QLatin1Char(':'));
    }
}

void SimulationDialog::setAuxiliaryOutput(const QByteArray& output, bool supportsAuxSim)
{
    if (output.isEmpty() || !supportsAuxSim) {
        clearAuxiliaryOutputs();
        m_auxiliaryOutput.clear();
        return;
    }
    if (output == m_auxiliaryOutput) {
        return;
    }
    clearAuxiliaryOutputs();
    m_auxiliaryOutput = output;

    m_form->outputGroupBox->setEnabled(true);
    m_form->auxOutputsLayout->addStretch();
    m_form->auxOutputsLayout->setSpacing(0);
    for (const QByteArray& name : output.split(';')) {
        m_form->auxOutputsLayout->addSpacing(kAuxiliarySpacing);
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromUtf8(name));
        m_form->auxOutputsLayout->addWidget(label);
        m_auxiliaryLabels.append(label);
        auto* button = new LEDButtonWidget(this);
        m_auxiliaryButtons.append(button);
        button->setColor(LEDIconManager::Blue);
        button->setNumberVisible(false);
        button->setAutoRaise(true);
        button->setFixedSize(kButtonSize, kButtonSize);
        m_form->auxOutputsLayout->addWidget(button);
    }
    showAuxiliaryNames();
}

int SimulationDialog::auxiliaryBits()
{
    int bits = 0;
    // Names past the sixteenth have no bit of the output word left.
    for (int i = 0; i < m_auxiliaryButtons.size() && i <= kAuxiliaryTopBit; ++i) {
        if (m_auxiliaryButtons.at(i)->isChecked()) {
            bits += 1 << (kAuxiliaryTopBit - i);
        }
    }
    return bits;
}

void SimulationDialog::initControls()
{
    m_form->inputBox->setValue(0);
    m_form->outputBox->setValue(0);
    m_form->inputGroupBox->setChecked(false);
    m_form->outputGroupBox->setChecked(false);
    m_form->applyButton->setEnabled(hasConnectedSensor());
    for (LEDButtonWidget* button : qAsConst(m_auxiliaryButtons)) {
        button->setChecked(false);
    }
    m_faultButton->setChecked(false);
}

void SimulationDialog::applyButtonClicked()
{
    if (!m_form->applyButton->isEnabled()) {
        return;
    }
    m_form->applyButton->setEnabled(false);
    // The command the user asks for now replaces an end still owed.
    m_simulationEnd.forgive();
    sendSimulation(m_form->inputGroupBox->isChecked(), m_form->inputBox->value(),
                   m_form->outputGroupBox->isChecked(),
                   m_form->outputBox->value() + auxiliaryBits(), m_faultButton->isChecked());
    m_form->applyButton->setEnabled(true);
}

void SimulationDialog::sendSimulation(bool inputs, int inputValue, bool outputs, int outputValue,
                                      bool fault)
{
    // A sensor in its error state takes no simulation, but one that simulates keeps its
    // outputs off what it detects: the command that ends the simulation still goes out, a
    // simulated fault being the very cause of that state.
    if (!hasConnectedSensor() || (device->isErrorState(false) && !isSensorSimulating())) {
        return;
    }
    const bool ending = !inputs && !outputs && !fault;
    const QString operation = ending ? tr("Ending the simulation") : tr("Setting the simulation");
    // An end brings the sensor back to rest, which no Cancel stops: none is offered for it.
    const ExchangeSequence sequence(device, operation, true, !ending);
    MeasurementLocker locker(device->measurementWorker());
    const LinkLoss loss(device);
    bool leftNoProtection = false;
    // A protection the window owes the sensor is paid here, and not taken away again after.
    const bool owed = owesProtection();
    if (device->isNoProtectionState(true)) {
        leftNoProtection = restoreProtection();
    }
    const bool ok = device->setSimulationMode(inputs, inputValue, outputs, outputValue, fault);
    const auto* sensor = qobject_cast<KivDevice*>(device.data());
    const bool sent = sensor && !sensor->lastExchangeRefused();
    const QString failure = tr("The application could not set the simulation mode.");
    if (!ok && loss.happened()) {
        // A Cancel or a sensor gone is no refusal of the sensor's: what it holds is told.
        QString state;
        if (!sent) {
            state = tr("The sensor was not sent the command: it simulates as before.");
        } else if (loss.cancelled()) {
            state = tr("The sensor did not confirm the command.");
        } else {
            state =
                tr("Whether the sensor took the command is not known: the simulation is "
                   "ended once the sensor is connected again.");
        }
        loss.report(dialogs(), this, loss.stopped(operation) + QLatin1Char('\n') + state);
    } else if (!ok) {
        dialogs()->critical(this, QCoreApplication::applicationName(), failure);
    } else if (loss.cancelled() && !ending) {
        // The Cancel came while the sensor worked on the command: it took it all the same.
        loss.report(dialogs(), this,
                    loss.stopped(operation) + QLatin1Char('\n') +
                        tr("The sensor had already taken the command."));
    } else if (fault && m_delay > 0) {
        // The sensor takes a moment to enter its error state; the fault counts as set only
        // once its information says so.
        showProgress(tr("The simulation mode is being set."), OperationProgress::PC_TO_SENSOR,
                     kFaultTries, false, true);
        int tries = 0;
        while (device && !device->isErrorState(false) && tries < kFaultTries) {
            waitFor(m_delay);
            if (!device) {
                break;
            }
            device->getInformation(true);
            ++tries;
            progressOverlay().setValue(tries);
        }
        hideProgress();
        if (!device || !device->isErrorState(false)) {
            dialogs()->critical(this, QCoreApplication::applicationName(), failure);
        }
    } else if (fault) {
        device->getInformation(true);
    }
    // Left as it was found; a request the sensor takes without answering is counted as one
    // that may have left it.
    if (device && !fault && leftNoProtection && !owed) {
        liftProtection();
    }
}

bool SimulationDialog::endSimulation()
{
    if (!hasConnectedSensor()) {
        // The link is gone, and with it whatever the panel set.
        m_simulationEnd.forgive();
        return true;
    }
    // Refused inside another exchange's wait: it goes out once that one is over.
    return m_simulationEnd.sendNow();
}

void SimulationDialog::sendSimulationEnd()
{
    if (!hasConnectedSensor()) {
        return;
    }
    initControls();
    m_form->applyButton->setEnabled(false);
    // It brings the sensor back to rest: a cancelled operation it runs in still lets it through.
    const ExchangeGate::Settling settling;
    sendSimulation(false, 0, false, 0, false);
    m_form->applyButton->setEnabled(true);
}

void SimulationDialog::showEvent(QShowEvent* event)
{
    SkarnelPlugin::showEvent(event);
    if (!event->spontaneous()) {
        sensorInformationChanged();
    }
}

void SimulationDialog::hideEvent(QHideEvent* event)
{
    SkarnelPlugin::hideEvent(event);
    if (event->spontaneous() || !putAway()) {
        return;
    }
    initControls();
    // Sent from the event loop, never from here: see the class comment.
    m_simulationEnd.owe();
}

bool SimulationDialog::putAway() const
{
    // The panel or its dock was hidden while the window it sits in stays. A window that goes
    // hides its docks with it, and a dock hidden so even hides itself once more (its action
    // follows its visibility): that is no putting away, and the window ends the simulation
    // itself. A floating dock still has the window as its parent.
    const QWidget* top = this;
    while (top->parentWidget()) {
        top = top->parentWidget();
    }
    return top == this || top->isVisible();
}

void SimulationDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        showAuxiliaryNames();
    }
    SkarnelPlugin::changeEvent(event);
}
