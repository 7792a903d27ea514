#ifndef SPINBOXMANAGER_H
#define SPINBOXMANAGER_H

#include <QPointer>
#include <QSpinBox>

#include "framework/widgetmanager.h"

/// The "spinbox" adapter: an integer reported when the user finishes editing.
class SpinBoxManager : public WidgetManager
{
    Q_OBJECT

public:
    SpinBoxManager(QWidget* parent, DependencyResolver* resolver);
    ~SpinBoxManager() override;

    QWidget* widget() const override;
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    QString remoteText() const override;
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

private:
    QPointer<QSpinBox> m_spinBox;
};

#endif
