#include "panels/inputoutputwidget.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <algorithm>

#include "framework/flowlayout.h"
#include "framework/functionexecutionsupport.h"
#include "panels/ledlabelwidget.h"
#include "panels/outputledcolor.h"
#include "panels/panelslogging.h"
#include "panels/panelsresources.h"
#include "panels/sensorwords.h"
#include "ui_inputoutputwidget.h"

namespace {

// The words the sensor reports are 32 bits wide: a count from a damaged information table
// beyond that could light nothing more, and thousands of LEDs would stall the window.
constexpr int kMaxLeds = 32;
// Auxiliary outputs take the top bits of the 16-bit output word.
constexpr int kAuxiliaryBits = 16;

int ledCount(int count, const char* row)
{
    if (count > kMaxLeds) {
        qCWarning(lcPanels) << "The sensor reports" << count << row << "; showing" << kMaxLeds;
        return kMaxLeds;
    }
    return std::max(count, 0);
}

// Bit `bit` of a word read as sign-extended, so that -1 (a scan without the word) lights
// every LED however many there are.
bool bitSet(int word, int bit)
{
    return ((static_cast<qint64>(word) >> std::min(bit, 63)) & 1) != 0;
}

void removeLeds(QVector<LEDLabelWidget*>& leds, QLayout* layout)
{
    for (LEDLabelWidget* led : qAsConst(leds)) {
        layout->removeWidget(led);
        delete led;
    }
    leds.clear();
}

ScriptValue evaluateScript(const QJsonObject& model, const QString& key, const ScriptValue& current)
{
    const QString source = model.value(key).toString();
    if (source.isEmpty()) {
        return current;
    }
    ScriptValue function = sharedFunctionExecution().evaluate(source);
    // The monitor falls back to plain numbers; the log is the only trace of a broken profile.
    if (!function.isCallable()) {
        qCWarning(lcPanels).noquote()
            << "The profile's" << key << "is not a function:" << function.toString();
    }
    return function;
}

}  // namespace

InputOutputWidget::InputOutputWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::InputOutputWidget>())
    , m_outputColorModel(defaultOutputColorModel())
    , m_numbers([this] { showNumbers(); })
{
    initPanelsResources();
    m_form->setupUi(this);
    wrapGroups();
    connect(m_form->resetButton, &QPushButton::clicked, this,
            &InputOutputWidget::resetButtonClicked);
    resetOverlay();
    setUseCounter(false);
    m_form->inputLCD->hide();
    m_form->areaGroup->hide();
    m_form->inputGroup->hide();
    m_form->outputGroup->hide();
    setSectionVisible(false);
    m_outputValueWanted = QStringLiteral("-");
    m_shownOutputValue = m_outputValueWanted;
    m_form->outputValue->display(m_shownOutputValue);
    clearAuxiliaryOutputs();
}

InputOutputWidget::~InputOutputWidget() = default;

bool InputOutputWidget::isAreaNumberVisible() const
{
    return m_form->areaGroup->isVisibleTo(this);
}

void InputOutputWidget::resetOverlay()
{
    if (m_active) {
        if (m_inputNumber != 0) {
            m_inputNumber = 0;
            showInputNumber(0);
            emit inputNumberChanged(0);
        }
        if (m_areaNumber != 0) {
            m_areaNumber = 0;
            numbersChanged();
            emit areaNumberChanged(0);
        }
    }
    resetButtonClicked();
    if (m_active) {
        if (m_detectionNumber != 0) {
            m_detectionNumber = 0;
            showDetectionNumber(0);
            emit detectionNumberChanged(0);
        }
        if (m_auxiliaryNumber != 0) {
            m_auxiliaryNumber = 0;
            showAuxiliaryNumber(0);
            emit auxiliaryNumberChanged(0);
        }
    }
    setOutputValue(0);
}

void InputOutputWidget::setDetectionNumber(int detection)
{
    if (!m_active || detection == m_detectionNumber) {
        return;
    }
    m_detectionNumber = detection;
    showDetectionNumber(detection);
    emit detectionNumberChanged(detection);
}

void InputOutputWidget::setInvertedInput(bool inverted)
{
    if (inverted == m_invertedInput) {
        return;
    }
    m_invertedInput = inverted;
    showInputNumber(m_inputNumber);
    emit invertedInputChanged(inverted);
}

void InputOutputWidget::setInvertedOutput(bool inverted)
{
    if (inverted == m_invertedOutput) {
        return;
    }
    m_invertedOutput = inverted;
    showDetectionNumber(m_detectionNumber);
    emit invertedOutputChanged(inverted);
}

void InputOutputWidget::setInputNumber(int input)
{
    if (!m_active || input == m_inputNumber) {
        return;
    }
    m_inputNumber = input;
    showInputNumber(input);
    emit inputNumberChanged(input);
}

void InputOutputWidget::setAreaNumber(int area)
{
    if (!m_active || area == m_areaNumber) {
        return;
    }
    m_areaNumber = area;
    numbersChanged();
    emit areaNumberChanged(area);
}

void InputOutputWidget::setAreaNumberVisible(bool visible)
{
    m_form->areaGroup->setVisible(visible);
    emit areaNumberVisibleChanged(visible);
}

void InputOutputWidget::setAreaScript(const ScriptValue& area)
{
    m_independent = false;
    if (area.isUndefined() || !m_independentVisibleFunction.isCallable()) {
        return;
    }
    m_independent = sharedFunctionExecution().call(m_independentVisibleFunction, {area}).toBool();
}

void InputOutputWidget::setOutputValue(int detection)
{
    if (!m_active) {
        return;
    }
    // Nearly every scan repeats the last arguments. Each call of the profile's script leaves
    // garbage that the script engine collects only once megabytes of it have gathered, which at
    // 40 scans a second grows the program for many minutes: the script is asked again only
    // when an argument or the script changed.
    const std::pair<int, bool> arguments(detection, m_independent);
    if (m_outputValueArguments != arguments) {
        m_outputValueText = QString::number(detection);
        if (m_outputValueFunction.isCallable()) {
            m_outputValueText = sharedFunctionExecution()
                                    .call(m_outputValueFunction,
                                          {ScriptValue(detection), ScriptValue(m_independent)})
                                    .toString();
        }
        m_outputValueArguments = arguments;
    }
    // Called for every scan: an unchanged text must not repaint the display.
    if (m_outputValueText != m_outputValueWanted) {
        m_outputValueWanted = m_outputValueText;
        numbersChanged();
    }
}

void InputOutputWidget::setRefreshInterval(int milliseconds)
{
    m_numbers.setInterval(milliseconds);
}

// Only a number that differs from the one on display counts as a change: a word that leaves
// the numbers as shown (a new input count, a repeated word) must not spend the interval, which
// would hold back the next real change.
void InputOutputWidget::numbersChanged()
{
    if (m_inputNumber != m_shownInput || m_areaNumber != m_shownArea ||
        m_outputValueWanted != m_shownOutputValue) {
        m_numbers.changed();
    }
}

void InputOutputWidget::showNumbers()
{
    if (m_inputNumber != m_shownInput) {
        m_shownInput = m_inputNumber;
        m_form->inputLCD->display(m_shownInput);
    }
    if (m_areaNumber != m_shownArea) {
        m_shownArea = m_areaNumber;
        m_form->areaLCD->display(m_shownArea);
    }
    if (m_outputValueWanted != m_shownOutputValue) {
        m_shownOutputValue = m_outputValueWanted;
        m_form->outputValue->display(m_shownOutputValue);
    }
}

void InputOutputWidget::setOutputValueVisible(bool visible)
{
    setSectionVisible(visible);
}

void InputOutputWidget::setInputCount(int count)
{
    if (count == m_inputCount) {
        return;
    }
    m_inputCount = count;
    clearInputLeds();
    QLayout* layout = m_form->inputLEDGroup->layout();
    for (int n = ledCount(count, "inputs"); n >= 1; --n) {
        auto* led = new LEDLabelWidget(this);
        m_inputLeds.append(led);
        led->setText(QString::number(n));
        led->setNumberVisible(true);
        led->setColor(LEDIconManager::Green);
        layout->addWidget(led);
    }
    const bool any = !m_inputLeds.isEmpty();
    m_form->inputLCD->setVisible(any);
    m_form->inputGroup->setVisible(any);
    adjustSize();
    emit inputCountChanged(count);
}

void InputOutputWidget::setOutputCount(int count)
{
    if (count == m_outputCount) {
        return;
    }
    m_outputCount = count;
    clearOutputLeds();
    QLayout* layout = m_form->outputLEDGroup->layout();
    for (int n = ledCount(count, "outputs"); n >= 1; --n) {
        auto* led = new LEDLabelWidget(this);
        m_counters.append(0);
        m_outputLeds.append(led);
        led->setText(outputText(n));
        led->setNumberVisible(true);
        led->setColor(outputLedColor(m_outputColorModel, n - 1));
        layout->addWidget(led);
    }
    setUseCounter(m_useCounter);
    m_form->outputGroup->setVisible(!m_outputLeds.isEmpty());
    adjustSize();
    emit outputCountChanged(count);
}

void InputOutputWidget::setUseCounter(bool use)
{
    m_useCounter = use;
    m_form->resetButton->setVisible(use);
    if (!use) {
        const int n = m_outputLeds.size();
        for (int i = 0; i < n; ++i) {
            m_counters[i] = n - i;
        }
    }
    showDetectionNumber(m_detectionNumber);
    emit useCounterChanged(use);
}

void InputOutputWidget::setActive(bool active)
{
    if (active == m_active) {
        return;
    }
    m_active = active;
    setOutputValue(m_detectionNumber);
    emit activeStateChanged(active);
}

void InputOutputWidget::setOutputColorModel(const QJsonArray& model)
{
    if (model == m_outputColorModel) {
        return;
    }
    m_outputColorModel = model;
    applyOutputColors();
}

void InputOutputWidget::setOutputSettingsModel(const QJsonObject& model)
{
    const QString colorsKey = QStringLiteral("output_colors");
    if (model.contains(colorsKey)) {
        setOutputColorModel(model.value(colorsKey).toArray());
    }
    setSectionVisible(model.value(QStringLiteral("output_value_visible")).toBool(false));
    m_independentVisibleFunction =
        evaluateScript(model, QStringLiteral("independent_visible"), m_independentVisibleFunction);
    m_outputValueFunction =
        evaluateScript(model, QStringLiteral("output_value"), m_outputValueFunction);
    m_outputValueArguments.reset();
    m_outputTextFunction =
        evaluateScript(model, QStringLiteral("output_text"), m_outputTextFunction);
}

void InputOutputWidget::setDefaultOutputSettings()
{
    setSectionVisible(false);
    m_independentVisibleFunction = ScriptValue();
    m_outputValueFunction = ScriptValue();
    m_outputValueArguments.reset();
    m_outputTextFunction = ScriptValue();
}

void InputOutputWidget::setAuxiliaryNumber(int auxiliary)
{
    if (!m_active || auxiliary == m_auxiliaryNumber) {
        return;
    }
    m_auxiliaryNumber = auxiliary;
    showAuxiliaryNumber(auxiliary);
    emit auxiliaryNumberChanged(auxiliary);
}

void InputOutputWidget::setAuxiliaryOutput(const QByteArray& names)
{
    if (names == m_auxiliaryOutput) {
        return;
    }
    clearAuxiliaryOutputs();
    m_auxiliaryOutput = names;
    if (names.isEmpty()) {
        return;
    }
    // The first name is the output on bit 15, the top bit of the word, as the simulation sends
    // it and the sensor reports it; the names follow from the left, one bit lower each.
    const QList<QByteArray> parts = names.split(';');
    for (const QByteArray& part : parts) {
        const QString name = QString::fromUtf8(part);
        auto* box = new QGroupBox(this);
        box->setObjectName(name);
        box->setTitle(auxiliaryOutputName(part));
        box->setAlignment(Qt::AlignHCenter);
        box->setFlat(true);
        m_form->horizontalLayout_auxiliary->addWidget(box);
        box->show();
        auto* layout = new QHBoxLayout(box);
        layout->setObjectName(QStringLiteral("horizontalLayout_led"));
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* led = new LEDLabelWidget(box);
        layout->addWidget(led);
        m_auxiliaryLeds.append(led);
        led->setColor(LEDIconManager::Blue);
        led->setNumberVisible(false);
    }
    emit auxiliaryOutputChanged(names);
}

// Side by side where the bar beneath the plot is wide enough, in rows where it is not: beside
// two docks on a small screen the groups scrolled sideways, and the area, the outputs and the
// auxiliary outputs were out of sight.
void InputOutputWidget::wrapGroups()
{
    QLayout* row = layout();
    auto* flow = new FlowLayout;
    flow->setSpacing(row->spacing());
    flow->setContentsMargins(row->contentsMargins());
    // Rows of boxes of one height, as the one row they stand for.
    flow->setUniformRowHeight(true);
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QLayout* nested = item->layout()) {
            // The auxiliary outputs' row, filled later, goes as one group.
            nested->setParent(nullptr);
            flow->addLayout(nested);
        } else if (QWidget* widget = item->widget()) {
            flow->addWidget(widget);
            delete item;
        } else {
            flow->addItem(item);
        }
    }
    delete row;
    setLayout(flow);
}

void InputOutputWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        for (const LEDLabelWidget* led : qAsConst(m_auxiliaryLeds)) {
            if (auto* box = qobject_cast<QGroupBox*>(led->parentWidget())) {
                box->setTitle(auxiliaryOutputName(box->objectName().toUtf8()));
            }
        }
    }
    QWidget::changeEvent(event);
}

void InputOutputWidget::resetButtonClicked()
{
    std::fill(m_counters.begin(), m_counters.end(), 0);
    showDetectionNumber(m_detectionNumber);
}

void InputOutputWidget::showInputNumber(int input)
{
    numbersChanged();
    const int count = m_inputLeds.size();
    // Qt writes a negative number in another base as its two's complement; the row wants
    // the sign and the magnitude, so that -1 lights only the lowest LED.
    const QString binary = input < 0 ? QLatin1Char('-') + QString::number(-qlonglong(input), 2)
                                     : QString::number(input, 2);
    const QString bits = binary.rightJustified(count, QLatin1Char('0'), true);
    const QChar lit = m_invertedInput ? QLatin1Char('0') : QLatin1Char('1');
    for (int j = 0; j < count; ++j) {
        m_inputLeds[j]->setActivated(bits.at(j) == lit);
    }
}

void InputOutputWidget::showDetectionNumber(int detection)
{
    const int n = m_outputLeds.size();
    for (int i = 0; i < n; ++i) {
        const bool lit = bitSet(detection, n - 1 - i) != m_invertedOutput;
        const QString text = outputText(m_counters[i]);
        if (m_useCounter) {
            ++m_counters[i];
        }
        m_outputLeds[i]->setText(text);
        m_outputLeds[i]->setActivated(lit);
    }
}

void InputOutputWidget::showAuxiliaryNumber(int auxiliary)
{
    if (auxiliary < 0) {
        return;
    }
    const int count = std::min<int>(m_auxiliaryLeds.size(), kAuxiliaryBits);
    for (int i = 0; i < count; ++i) {
        m_auxiliaryLeds[i]->setActivated(bitSet(auxiliary, kAuxiliaryBits - 1 - i));
    }
}

void InputOutputWidget::applyOutputColors()
{
    const int n = m_outputLeds.size();
    for (int i = 0; i < n; ++i) {
        m_outputLeds[i]->setColor(outputLedColor(m_outputColorModel, n - 1 - i));
    }
}

QString InputOutputWidget::outputText(int number)
{
    if (!m_outputTextFunction.isCallable()) {
        return QString::number(number);
    }
    return sharedFunctionExecution().call(m_outputTextFunction, {ScriptValue(number)}).toString();
}

void InputOutputWidget::clearInputLeds()
{
    removeLeds(m_inputLeds, m_form->inputLEDGroup->layout());
}

void InputOutputWidget::clearOutputLeds()
{
    m_counters.clear();
    removeLeds(m_outputLeds, m_form->outputLEDGroup->layout());
}

void InputOutputWidget::clearAuxiliaryOutputs()
{
    m_auxiliaryOutput.clear();
    QLayout* row = m_form->horizontalLayout_auxiliary;
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of sight now; deleted once the event that may have led here is done.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    qDeleteAll(m_auxiliaryLeds);
    m_auxiliaryLeds.clear();
}

void InputOutputWidget::setSectionVisible(bool visible)
{
    m_form->outputValue->setVisible(visible);
    m_form->sectionGroup->setVisible(visible);
}
