#ifndef MINMAXSPINBOX_H
#define MINMAXSPINBOX_H

#include <QPointer>
#include <QSpinBox>

#include "framework/widgetmanager.h"

/// The "minmaxspinbox" adapter: a range [lower, upper] in two spin boxes; finishing an edit
/// of either end keeps the lower end from passing the upper one.
class MinMaxSpinBox : public WidgetManager
{
    Q_OBJECT

public:
    MinMaxSpinBox(QWidget* parent, DependencyResolver* resolver);
    ~MinMaxSpinBox() override;

    QWidget* widget() const override;
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    /// Entry 0 limits the lower box, entry 1 the upper box; the default pair is shown only by
    /// boxes that were never configured.
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    /// Missing elements of the remote pair read as 0.
    QString remoteText() const override;
    /// Ignores a value that is not a list of at least two elements; reports a changed pair.
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

    QSpinBox* lowerBox() const { return m_lower.data(); }
    QSpinBox* upperBox() const { return m_upper.data(); }

private:
    void lowerEditingFinished();
    void upperEditingFinished();

    QPointer<QWidget> m_container;
    QPointer<QSpinBox> m_lower;
    QPointer<QSpinBox> m_upper;
};

#endif
