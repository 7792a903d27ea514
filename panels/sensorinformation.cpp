#include "panels/sensorinformation.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>

#include "framework/frameworkresources.h"
#include "panels/panelsresources.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "ui_sensorinformation.h"

namespace {

const int kPictureHeight = 128;

QString text(const QByteArray& value)
{
    return QString::fromUtf8(value);
}

}  // namespace

SensorInformation::SensorInformation(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(std::make_unique<Ui::SensorInformation>())
{
    initFrameworkResources();
    initPanelsResources();
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_form->closeButton, &QToolButton::clicked, this, &QWidget::close);
}

SensorInformation::~SensorInformation() = default;

QString SensorInformation::title() const
{
    return tr("Sensor Information");
}

void SensorInformation::showEvent(QShowEvent* event)
{
    SkarnelPlugin::showEvent(event);
    updateUI();
}

void SensorInformation::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The values go back to "Not Available" until the next opening reads them again.
        m_form->retranslateUi(this);
    }
    SkarnelPlugin::changeEvent(event);
}

void SensorInformation::setSdCardRowVisible(bool visible)
{
    m_form->sdCardStatusLabel->setVisible(visible);
    m_form->sdCardStatusLabel_text->setVisible(visible);
}

void SensorInformation::showPicture(const QString& product)
{
    const QImage image(sensorImage(product));
    m_form->sensorIcon->setPixmap(QPixmap::fromImage(
        image.isNull() ? image : image.scaledToHeight(kPictureHeight, Qt::SmoothTransformation)));
}

void SensorInformation::updateUI()
{
    if (device && device->isConnected()) {
        MeasurementLocker locker(device->measurementWorker());
        const KivInformation* information = device->getInformation(true);
        m_form->productNameLabel->setText(text(information->productName()));
        m_form->serialNumberLabel->setText(text(information->serialNumber()));
        m_form->firmwareVersionLabel->setText(text(information->firmwareVersion()));
        m_form->sensorStatusLabel->setText(
            capitalizeWords(text(information->sensorStatus()), true));
        const QString sdCard = text(information->sdCardStatus());
        m_form->sdCardStatusLabel->setText(sdCard);
        setSdCardRowVisible(!sdCard.isEmpty());
        showPicture(text(information->productName()));
        return;
    }
    // Without a device at all the table's defaults stand in, as for a sensor never read.
    const KivInformation none;
    const KivInformation* information = device ? device->getInformation(false) : &none;
    const QString product = text(information->productName());
    const QString notAvailable = tr("Not Available");
    m_form->productNameLabel->setText(product);
    m_form->serialNumberLabel->setText(notAvailable);
    m_form->firmwareVersionLabel->setText(notAvailable);
    m_form->sensorStatusLabel->setText(notAvailable);
    m_form->sdCardStatusLabel->setText(notAvailable);
    setSdCardRowVisible(false);
    showPicture(product);
    emit error(tr("Sensor Connection"), tr("Sensor not connected."));
}
