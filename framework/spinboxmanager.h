#ifndef SPINBOXMANAGER_H
#define SPINBOXMANAGER_H

#include <QPointer>
#include <QSpinBox>

#include "framework/widgetmanager.h"

/// The "spinbox" adapter: an integer reported when the user finishes editing. A value the box
/// cannot take (beyond its range, a fraction, a text) is kept exactly and shown as it is in
/// place of the box's lowest value, until the user edits the box.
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
    /// A whole number within the box's range.
    bool canEdit(const QVariant& value) const override;
    QVariant nearestEditable(const QVariant& value) const override;

private:
    /// Puts `value` into the box, or keeps it aside and shows it when the box cannot take it.
    void showValue(const QVariant& value);
    /// After a new range: a value kept aside that the box now takes goes into it.
    void takeKeptValue();
    /// Once the user's value stands in the box, its text is the box's own again.
    void dropKeptText();

    QPointer<QSpinBox> m_spinBox;
    /// The local value while the box cannot show it; invalid otherwise.
    QVariant m_kept;
};

#endif
