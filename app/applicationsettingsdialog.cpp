#include "app/applicationsettingsdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QSettings>
#include <QSpinBox>

#include "app/applogging.h"
#include "framework/frameworkresources.h"
#include "panels/outputledcolor.h"
#include "platform/userconfiglocation.h"
#include "resources/skarnelresources.h"
#include "ui_applicationsettingsdialog.h"

namespace {

const char kHideProperty[] = "hide";

/// A stored flag; a value that is no flag (the file was edited by hand or damaged) keeps the
/// default instead of counting as true, as any non-empty text would.
bool readBool(const QSettings& settings, const QString& key, bool defaultValue)
{
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        return defaultValue;
    }
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        return false;
    }
    qCWarning(lcApp) << "Ignoring the value" << value.toString() << "of" << key
                     << "in the settings file";
    return defaultValue;
}

/// A stored number; a value that is none keeps the default instead of counting as 0.
int readInt(const QSettings& settings, const QString& key, int defaultValue)
{
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        return defaultValue;
    }
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok) {
        qCWarning(lcApp) << "Ignoring the value" << value.toString() << "of" << key
                         << "in the settings file";
        return defaultValue;
    }
    return number;
}

}  // namespace

ApplicationSettingsDialog::ApplicationSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ApplicationSettingsDialog)
{
    initSkarnelResources();
    initFrameworkResources();
    m_ui->setupUi(this);
    connect(m_ui->closeButton, &QToolButton::clicked, this, &QWidget::close);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Loaded before the options are connected, so that loading announces nothing.
    setSettingFilePath(userSettingsFilePath());
    connectOptions();

    m_ui->connectionRetriesEntry->setProperty(kHideProperty, true);
    m_ui->crcCheckEntry->setProperty(kHideProperty, true);
    // Its row is never shown, so nothing else could switch checking on again.
    m_ui->crcCheck->setChecked(true);

    m_ui->outputBox->hide();
    m_ui->stackedWidget->setCurrentIndex(0);
    m_ui->pagesList->setCurrentRow(0);
    m_ui->pagesList->setFlow(QListView::TopToBottom);
    connect(m_ui->pagesList, &QListWidget::currentRowChanged, m_ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);
    connect(m_ui->outputBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ApplicationSettingsDialog::updateOutputsBox);

    m_outputColorModel = defaultOutputColorModel();
    connect(m_ui->orientationControl, &QCheckBox::toggled, this,
            &ApplicationSettingsDialog::orientationControlChanged);
}

ApplicationSettingsDialog::~ApplicationSettingsDialog()
{
    saveSettings();
    delete m_ui;
}

void ApplicationSettingsDialog::connectOptions()
{
    connect(m_ui->invertedInput, &QCheckBox::toggled, this,
            &ApplicationSettingsDialog::invertedInputChanged);
    connect(m_ui->settingPerArea, &QRadioButton::toggled, this,
            &ApplicationSettingsDialog::settingsPerAreaOrRegion);
    connect(m_ui->distancePlotPolygon, &QRadioButton::toggled, this,
            &ApplicationSettingsDialog::distancePlotPolygonOrPoint);
    connect(m_ui->zeroRange, &QRadioButton::toggled, this,
            &ApplicationSettingsDialog::errorStepAsZero);
    connect(m_ui->syncTime, &QCheckBox::toggled, this, &ApplicationSettingsDialog::saveAfterChange);
    connect(m_ui->connectionRetries, qOverload<int>(&QSpinBox::valueChanged), this,
            &ApplicationSettingsDialog::saveAfterChange);
    connect(m_ui->distanceOnlyCheck, &QCheckBox::toggled, this, [this](bool checked) {
        saveAfterChange();
        emit distanceOnlySupport(checked);
    });
    connect(m_ui->prioritizeRecording, &QCheckBox::toggled, this, [this](bool checked) {
        saveAfterChange();
        emit prioritizeRecording(checked);
    });
    connect(m_ui->crcCheck, &QCheckBox::toggled, this, &ApplicationSettingsDialog::checkCRC);
    connect(m_ui->beepCheck, &QCheckBox::toggled, this,
            &ApplicationSettingsDialog::updateBeepOutput);
}

void ApplicationSettingsDialog::saveAfterChange()
{
    if (!m_loading) {
        saveSettings();
    }
}

void ApplicationSettingsDialog::setSettingFilePath(const QString& path)
{
    if (path == m_settingFilePath) {
        return;
    }
    m_settingFilePath = path;
    m_ui->settingPath->setText(QDir::toNativeSeparators(path));
    loadSettings();
    emit settingFilePathChanged(m_settingFilePath);
}

void ApplicationSettingsDialog::saveSettings()
{
    if (m_settingFilePath.isEmpty()) {
        return;
    }
    QSettings settings(m_settingFilePath, QSettings::IniFormat);
    settings.setValue(QStringLiteral("settings/SettingsPerArea"),
                      m_ui->settingPerArea->isChecked());
    settings.setValue(QStringLiteral("settings/SettingPerRegion"),
                      m_ui->settingPerRegion->isChecked());
    settings.setValue(QStringLiteral("settings/DistancePlotPolygon"),
                      m_ui->distancePlotPolygon->isChecked());
    settings.setValue(QStringLiteral("settings/DistancePlotPoint"),
                      m_ui->distancePlotPoint->isChecked());
    settings.setValue(QStringLiteral("settings/SyncSensorTimeOnConnect"),
                      m_ui->syncTime->isChecked());
    settings.setValue(QStringLiteral("settings/DistanceOnlySupport"),
                      m_ui->distanceOnlyCheck->isChecked());
    settings.setValue(QStringLiteral("settings/prioritizeRecording"),
                      m_ui->prioritizeRecording->isChecked());
    settings.setValue(QStringLiteral("settings/maxRange"), m_ui->maxRange->isChecked());
    settings.setValue(QStringLiteral("settings/zeroRange"), m_ui->zeroRange->isChecked());
    settings.setValue(QStringLiteral("settings/crcCheck"), m_ui->crcCheck->isChecked());
    settings.setValue(QStringLiteral("ConnectionRetries"), m_ui->connectionRetries->value());
    settings.setValue(QStringLiteral("settings/invertedInput"), m_ui->invertedInput->isChecked());
    settings.setValue(QStringLiteral("settings/beepOutputActive"), m_ui->beepCheck->isChecked());
    settings.setValue(QStringLiteral("settings/beepDetection"), m_ui->outputBox->value());
    settings.setValue(QStringLiteral("settings/orientationControl"),
                      m_ui->orientationControl->isChecked());
}

void ApplicationSettingsDialog::loadSettings()
{
    const QSettings settings(m_settingFilePath, QSettings::IniFormat);
    const bool wasLoading = m_loading;
    m_loading = true;
    m_ui->settingPerArea->setChecked(
        readBool(settings, QStringLiteral("settings/SettingsPerArea"), true));
    m_ui->settingPerRegion->setChecked(
        readBool(settings, QStringLiteral("settings/SettingPerRegion"), false));
    m_ui->distancePlotPolygon->setChecked(
        readBool(settings, QStringLiteral("settings/DistancePlotPolygon"), true));
    m_ui->distancePlotPoint->setChecked(
        readBool(settings, QStringLiteral("settings/DistancePlotPoint"), false));
    m_ui->syncTime->setChecked(
        readBool(settings, QStringLiteral("settings/SyncSensorTimeOnConnect"), false));
    m_ui->distanceOnlyCheck->setChecked(
        readBool(settings, QStringLiteral("settings/DistanceOnlySupport"), false));
    m_ui->prioritizeRecording->setChecked(
        readBool(settings, QStringLiteral("settings/prioritizeRecording"), true));
    m_ui->maxRange->setChecked(readBool(settings, QStringLiteral("settings/maxRange"), true));
    m_ui->zeroRange->setChecked(readBool(settings, QStringLiteral("settings/zeroRange"), false));
    m_ui->crcCheck->setChecked(readBool(settings, QStringLiteral("settings/crcCheck"), true));
    m_ui->connectionRetries->setValue(readInt(settings, QStringLiteral("ConnectionRetries"), 20));
    m_ui->invertedInput->setChecked(
        readBool(settings, QStringLiteral("settings/invertedInput"), false));
    m_ui->beepCheck->setChecked(
        readBool(settings, QStringLiteral("settings/beepOutputActive"), false));
    m_ui->outputBox->setValue(readInt(settings, QStringLiteral("settings/beepDetection"), 0));
    m_ui->orientationControl->setChecked(
        readBool(settings, QStringLiteral("settings/orientationControl"), false));
    m_loading = wasLoading;
}

bool ApplicationSettingsDialog::isSyncSensorTimeOnConnect() const
{
    const QSettings settings(m_settingFilePath, QSettings::IniFormat);
    return readBool(settings, QStringLiteral("settings/SyncSensorTimeOnConnect"), false);
}

bool ApplicationSettingsDialog::isDistanceOnlySupport() const
{
    return m_ui->distanceOnlyCheck->isChecked();
}

bool ApplicationSettingsDialog::isPrioritizeRecording() const
{
    return m_ui->prioritizeRecording->isChecked();
}

bool ApplicationSettingsDialog::isSettingsPerArea() const
{
    return m_ui->settingPerArea->isChecked();
}

bool ApplicationSettingsDialog::isDistancePlotPolygon() const
{
    return m_ui->distancePlotPolygon->isChecked();
}

bool ApplicationSettingsDialog::isErrorStepAsZero() const
{
    return m_ui->zeroRange->isChecked();
}

bool ApplicationSettingsDialog::isCheckCRC() const
{
    return m_ui->crcCheck->isChecked();
}

bool ApplicationSettingsDialog::invertedInput() const
{
    return m_ui->invertedInput->isChecked();
}

bool ApplicationSettingsDialog::isBeepOutputActive() const
{
    return m_ui->beepCheck->isChecked();
}

int ApplicationSettingsDialog::beepDetection() const
{
    return m_ui->outputBox->value();
}

bool ApplicationSettingsDialog::isOrientationControl() const
{
    return m_ui->orientationControl->isChecked();
}

void ApplicationSettingsDialog::setSettingsPerArea(bool perArea)
{
    if (perArea) {
        m_ui->settingPerArea->setChecked(true);
    } else {
        m_ui->settingPerRegion->setChecked(true);
    }
}

void ApplicationSettingsDialog::setDistanceOnlyAvailable(bool available)
{
    if (!available) {
        m_ui->distanceOnlyCheck->setChecked(false);
    }
    m_ui->distanceOnlyCheck->setEnabled(available);
}

void ApplicationSettingsDialog::setSettingPerRegionAvailable(bool available)
{
    if (!available) {
        m_ui->settingPerArea->setChecked(true);
    }
    m_ui->settingPerRegion->setProperty(kHideProperty, !available);
    applyHiddenOptions();
}

void ApplicationSettingsDialog::setInvertedInputAvailable(bool available)
{
    if (!available) {
        m_ui->invertedInput->setChecked(false);
    }
    m_ui->invertedInput->setProperty(kHideProperty, !available);
    applyHiddenOptions();
}

void ApplicationSettingsDialog::setSyncTimeAvailable(bool available)
{
    m_ui->syncTime->setProperty(kHideProperty, !available);
    applyHiddenOptions();
}

void ApplicationSettingsDialog::setBeepOutputAvailable(bool available)
{
    if (!available) {
        m_ui->beepCheck->setChecked(false);
    }
    m_ui->beepOutputWidget->setProperty(kHideProperty, !available);
    applyHiddenOptions();
}

void ApplicationSettingsDialog::applyHiddenOptions()
{
    const QList<QGroupBox*> groups = findChildren<QGroupBox*>();
    for (QGroupBox* group : groups) {
        QLayout* layout = group->layout();
        if (!layout) {
            continue;
        }
        int hidden = 0;
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* option = layout->itemAt(i)->widget();
            if (!option) {
                continue;
            }
            const bool hide = option->property(kHideProperty).toBool();
            option->setVisible(!hide);
            if (hide) {
                ++hidden;
            }
        }
        group->setVisible(hidden < layout->count());
    }
}

void ApplicationSettingsDialog::setInvertedInput(bool invertedInput)
{
    m_ui->invertedInput->setChecked(invertedInput);
}

void ApplicationSettingsDialog::setOrientationControl(bool state)
{
    m_ui->orientationControl->setChecked(state);
}

void ApplicationSettingsDialog::setMultiSectionSupport(bool value)
{
    m_multiSectionSupport = value;
    updateSettingPerRegionText();
}

void ApplicationSettingsDialog::updateSettingPerRegionText()
{
    // Two entries, not one: the translations of the capitalised and the lower-case word differ
    // in more than case.
    // Without sections each region drives an output of its own: the Japanese names it so.
    const QString region =
        m_multiSectionSupport ? tr("region") : tr("Region", "a region that drives an output");
    m_ui->settingPerRegion->setText(tr("OnDelay / OffDelay... per %0").arg(region));
}

void ApplicationSettingsDialog::showEvent(QShowEvent* event)
{
    applyHiddenOptions();
    QDialog::showEvent(event);
}

void ApplicationSettingsDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_ui->pagesList->setFlow(QListView::TopToBottom);
        updateSettingPerRegionText();
    }
}
