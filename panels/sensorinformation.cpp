#include "panels/sensorinformation.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "framework/frameworkresources.h"
#include "framework/pngpixmap.h"
#include "panels/panelsresources.h"
#include "panels/sensorwords.h"
#include "sensor/exchangesequence.h"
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

// The stand-in picture sizes the window as it is first shown; every showing then puts the
// sensor's own picture in. Decoded while the main window was built, it cost as much as the rest
// of this window.
void SensorInformation::setVisible(bool visible)
{
    if (visible && !m_pictured) {
        m_pictured = true;
        m_form->sensorIcon->setPixmap(pngPixmap(QStringLiteral(":/icons/middle-kiv.png")));
    }
    SkarnelPlugin::setVisible(visible);
}

void SensorInformation::showEvent(QShowEvent* event)
{
    SkarnelPlugin::showEvent(event);
    updateUI();
}

void SensorInformation::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // The form puts "Not Available" back in every row; what was read still holds.
        showValues();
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
    m_pictured = true;
    const QImage image(sensorImage(product));
    m_form->sensorIcon->setPixmap(QPixmap::fromImage(
        image.isNull() ? image : image.scaledToHeight(kPictureHeight, Qt::SmoothTransformation)));
}

void SensorInformation::showValues()
{
    const QList<QLabel*> labels = {m_form->productNameLabel, m_form->serialNumberLabel,
                                   m_form->firmwareVersionLabel, m_form->sensorStatusLabel,
                                   m_form->sdCardStatusLabel};
    // The sensor's and the card's states are words of the sensor's, shown in the language of
    // the interface where they are known.
    const QList<QLabel*> states = {m_form->sensorStatusLabel, m_form->sdCardStatusLabel};
    for (int i = 0; i < labels.size() && i < m_values.size(); ++i) {
        const QString value = m_values.at(i);
        labels.at(i)->setText(value.isNull()                  ? tr("Not Available")
                              : states.contains(labels.at(i)) ? sensorStateWord(value)
                                                              : value);
    }
}

void SensorInformation::updateUI()
{
    if (device && device->isConnected()) {
        const ExchangeSequence sequence(device, tr("Reading the sensor information"));
        MeasurementLocker locker(device->measurementWorker());
        const KivInformation* information = device->getInformation(true);
        const QString sdCard = text(information->sdCardStatus());
        m_values = QStringList{text(information->productName()), text(information->serialNumber()),
                               text(information->firmwareVersion()),
                               capitalizeWords(text(information->sensorStatus()), true), sdCard};
        showValues();
        setSdCardRowVisible(!sdCard.isEmpty());
        showPicture(text(information->productName()));
        return;
    }
    // Without a device at all the table's defaults stand in, as for a sensor never read.
    const KivInformation none;
    const KivInformation* information = device ? device->getInformation(false) : &none;
    const QString product = text(information->productName());
    m_values = QStringList{product, QString(), QString(), QString(), QString()};
    showValues();
    setSdCardRowVisible(false);
    showPicture(product);
    emit error(tr("Sensor Connection"), tr("Sensor not connected."));
}
