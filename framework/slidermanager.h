#ifndef SLIDERMANAGER_H
#define SLIDERMANAGER_H

#include <QPointer>
#include <QSlider>

#include "framework/widgetmanager.h"

/// The "slider" adapter: an integer reported on every move, shown in the slider's tool tip. A
/// value the slider cannot take (beyond its range, a fraction) is kept exactly, the handle at
/// the nearest end, until the user moves the slider.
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
    /// A whole number within the slider's range.
    bool canEdit(const QVariant& value) const override;
    QVariant nearestEditable(const QVariant& value) const override;
    /// The value kept aside, which the slider has no text to show in.
    QString unshownValueText() const override;

private:
    void showValue(const QVariant& value);
    void takeKeptValue();
    void userMoved(int value);

    QPointer<QSlider> m_slider;
    /// The local value while the slider cannot show it; invalid otherwise.
    QVariant m_kept;
};

#endif
