#ifndef SLIDERMANAGER_H
#define SLIDERMANAGER_H

#include <QPointer>
#include <QSlider>

#include "framework/widgetmanager.h"

/// The "slider" adapter: an integer reported on every move, shown in the slider's tool tip.
class SliderManager : public WidgetManager
{
    Q_OBJECT

public:
    SliderManager(QWidget* parent, DependencyResolver* resolver);
    ~SliderManager() override;

    QWidget* widget() const override;
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    /// Keeps a fraction: the remote value is shown as the sensor holds it.
    QString remoteText() const override;
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

private:
    QPointer<QSlider> m_slider;
};

#endif
