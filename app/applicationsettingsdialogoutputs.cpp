#include <QCheckBox>
#include <QSpinBox>

#include "app/applicationsettingsdialog.h"
#include "app/applogging.h"
#include "panels/checkedstatestobits.h"
#include "panels/ledbuttonwidget.h"
#include "panels/outputledcolor.h"
#include "panels/outputleds.h"
#include "ui_applicationsettingsdialog.h"

namespace {

const int kOutputButtonSize = 38;

}  // namespace

int ApplicationSettingsDialog::boundedOutputCount(int count)
{
    // The count comes from the sensor's information table: a damaged value must neither
    // overflow the mask nor build thousands of buttons.
    const int bounded = qBound(0, count, kMaxOutputCount);
    if (bounded != count) {
        qCWarning(lcApp) << "Output count" << count << "is outside 0 to" << kMaxOutputCount
                         << "beep outputs; using" << bounded;
    }
    return bounded;
}

void ApplicationSettingsDialog::clearOutputButtons()
{
    for (LEDButtonWidget* button : qAsConst(m_outputButtons)) {
        m_ui->outputsLayout->removeWidget(button);
        delete button;
    }
    m_outputButtons.clear();
}

void ApplicationSettingsDialog::setOutputCount(int count)
{
    count = boundedOutputCount(count);
    if (count == m_outputCount) {
        return;
    }
    m_outputCount = count;
    clearOutputButtons();

    const bool blocked = m_ui->outputBox->blockSignals(true);
    // Computed in 64 bits: with 31 outputs 2 to the power count no longer fits an int.
    const int mask = static_cast<int>((qint64(1) << count) - 1);
    // Keeps the bits of the outputs that still exist, where lowering the maximum alone would
    // turn a mask of absent outputs into every output.
    m_ui->outputBox->setValue(m_ui->outputBox->value() & mask);
    m_ui->outputBox->setMaximum(mask);
    for (int number = count; number >= 1; --number) {
        auto* button =
            makeOutputButton(this, getOutputText(number),
                             outputLedColor(m_outputColorModel, number - 1), kOutputButtonSize);
        m_outputButtons.append(button);
        m_ui->outputsLayout->addWidget(button);
        connect(button, &LEDButtonWidget::toggled, this, &ApplicationSettingsDialog::updateOutputs);
    }
    adjustSize();
    updateOutputsBox(m_ui->outputBox->value());
    if (!m_ui->beepCheck->isChecked()) {
        updateBeepOutput(false);
    }
    emit outputCountChanged(m_outputCount);
    m_ui->outputBox->blockSignals(blocked);
}

void ApplicationSettingsDialog::updateOutputsBox(int value)
{
    // Button i stands for output count - i, that is bit count - 1 - i of the mask.
    const quint32 bits = static_cast<quint32>(value);
    for (int i = 0; i < m_outputButtons.size(); ++i) {
        const int bit = m_outputCount - 1 - i;
        const bool checked = bit >= 0 && bit < 32 && ((bits >> bit) & 1u) != 0;
        LEDButtonWidget* button = m_outputButtons.at(i);
        const bool blocked = button->blockSignals(true);
        button->setChecked(checked);
        button->blockSignals(blocked);
    }
    emit beepDetectionChanged(value);
}

void ApplicationSettingsDialog::updateOutputs()
{
    bool ok = false;
    const qint64 value = checkedStatesToBits(m_outputButtons).toLongLong(&ok, 2);
    m_ui->outputBox->setValue(ok ? static_cast<int>(value) : 0);
}

void ApplicationSettingsDialog::updateBeepOutput(bool value)
{
    for (LEDButtonWidget* button : qAsConst(m_outputButtons)) {
        const bool blocked = button->blockSignals(true);
        button->setEnabled(value);
        button->blockSignals(blocked);
    }
    m_ui->outputBox->setValue(value ? m_ui->outputBox->maximum() : 0);
    emit beepOutputActive(value);
}

void ApplicationSettingsDialog::setOutputColorModel(const QJsonArray& model)
{
    if (model == m_outputColorModel) {
        return;
    }
    m_outputColorModel = model;
    updateOutputColors();
}

void ApplicationSettingsDialog::updateOutputColors()
{
    for (int i = 0; i < m_outputButtons.size(); ++i) {
        m_outputButtons.at(i)->setColor(outputLedColor(m_outputColorModel, m_outputCount - 1 - i));
    }
}

void ApplicationSettingsDialog::setOutputSettingsModel(const QJsonObject& model)
{
    takeOutputTextFunction(model, m_outputTextFunction, lcApp());
}

QString ApplicationSettingsDialog::getOutputText(int number)
{
    return outputText(m_outputTextFunction, number);
}
