#include "framework/skarnelplugin.h"

#include <QKeyEvent>

#include "framework/sensorimage.h"

SkarnelPlugin::SkarnelPlugin(QWidget* parent)
    : QWidget(parent)
{}

SkarnelPlugin::~SkarnelPlugin() = default;

OperationProgress& SkarnelPlugin::progressOverlay()
{
    if (!m_progress) {
        m_progress = std::make_unique<OperationProgress>();
        m_progress->setSensorImages(m_sensorImages);
        connect(m_progress.get(), &OperationProgress::operationCanceled, this,
                [this] { canceled = true; });
    }
    return *m_progress;
}

void SkarnelPlugin::hideProgress()
{
    if (m_progress) {
        m_progress->hide();
    }
}

bool SkarnelPlugin::liftProtection()
{
    if (m_keeper) {
        return m_keeper->liftProtection();
    }
    return device && device->setProtectionMode(AreaSensor::NON_PROTECTION_MODE);
}

bool SkarnelPlugin::mayBeUnprotected()
{
    if (m_keeper) {
        return m_keeper->mayBeUnprotected();
    }
    return device && device->isNoProtectionState(false);
}

bool SkarnelPlugin::restoreProtection()
{
    if (m_keeper) {
        return m_keeper->restoreProtection();
    }
    return device && device->setProtectionMode(AreaSensor::PROTECTION_MODE);
}

bool SkarnelPlugin::owesProtection()
{
    return m_keeper && m_keeper->owesProtection();
}

void SkarnelPlugin::keyPressEvent(QKeyEvent* event)
{
    // Docked, the panel is part of the main window, where Escape belongs to the editors.
    if (isWindow() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QKeySequence SkarnelPlugin::shortcut() const
{
    return QKeySequence();
}

QIcon SkarnelPlugin::icon() const
{
    return QIcon();
}

void SkarnelPlugin::setSensorImages(const QHash<QString, QString>& images)
{
    m_sensorImages = images;
    if (m_progress) {
        m_progress->setSensorImages(images);
    }
}

QString SkarnelPlugin::sensorImage(const QString& product) const
{
    return ::sensorImage(m_sensorImages, product);
}

AreaSensor* SkarnelPlugin::sensor() const
{
    return device.data();
}

void SkarnelPlugin::setSensor(AreaSensor* newDevice)
{
    if (newDevice != device.data()) {
        device = newDevice;
    }
}

QString SkarnelPlugin::productName() const
{
    if (!device) {
        return QStringLiteral("---");
    }
    return QString::fromLatin1(device->getInformation(false)->productName());
}

void SkarnelPlugin::showProgress(const QString& text, OperationProgress::DirectionType direction,
                                 quint64 maximum, bool cancelEnabled, bool show)
{
    OperationProgress& progress = progressOverlay();
    progress.setTitle(text, productName());
    progress.setDirection(direction);
    progress.setCancelEnabled(cancelEnabled);
    if (maximum != 0) {
        progress.setMaximum(maximum);
    } else {
        progress.setBusy();
    }
    if (show) {
        progress.show();
    }
    canceled = false;
}

UserDialogs* SkarnelPlugin::dialogs() const
{
    return m_dialogs ? m_dialogs : &m_desktopDialogs;
}

void SkarnelPlugin::setDialogs(UserDialogs* dialogs)
{
    m_dialogs = dialogs;
}
