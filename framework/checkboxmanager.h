#ifndef CHECKBOXMANAGER_H
#define CHECKBOXMANAGER_H

#include <QCheckBox>
#include <QPointer>

#include "framework/widgetmanager.h"

/// The "checkbox" adapter: 1 when checked, 0 when not.
class CheckBoxManager : public WidgetManager
{
    Q_OBJECT

public:
    CheckBoxManager(QWidget* parent, DependencyResolver* resolver);
    ~CheckBoxManager() override;

    QWidget* widget() const override;
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    QString remoteText() const override;
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

private:
    void applyDefault(const QVariant& defaultValue);

    QPointer<QCheckBox> m_checkBox;
};

#endif
