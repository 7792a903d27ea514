#include "framework/skarnelplugin.h"

#include <QKeyEvent>

SkarnelPlugin::SkarnelPlugin(QWidget* parent)
    : QWidget(parent)
{
    connect(&progress, &OperationProgress::operationCanceled, this, [this] { canceled = true; });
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
    progress.setSensorImages(images);
}

QString SkarnelPlugin::sensorImage(const QString& product) const
{
    return progress.sensorImage(product);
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
