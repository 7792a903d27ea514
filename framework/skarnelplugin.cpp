#include "framework/skarnelplugin.h"

SkarnelPlugin::SkarnelPlugin(QWidget* parent)
    : QWidget(parent)
{
    connect(&progress, &OperationProgress::operationCanceled, this, [this] { canceled = true; });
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

QString SkarnelPlugin::productName() const
{
    return QStringLiteral("---");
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
