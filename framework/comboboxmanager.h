#ifndef COMBOBOXMANAGER_H
#define COMBOBOXMANAGER_H

#include <QComboBox>
#include <QPointer>

#include "framework/comboboxmodel.h"
#include "framework/widgetmanager.h"

/// The "combobox" adapter: a choice from listed or generated items; listed items whose
/// dependency fails on the connected sensor are not offered. A value that no row holds is kept
/// exactly, with no row chosen, until the user picks a row.
class ComboBoxManager : public WidgetManager
{
    Q_OBJECT

public:
    ComboBoxManager(QWidget* parent, DependencyResolver* resolver);
    ~ComboBoxManager() override;

    QWidget* widget() const override;
    /// A first configuration starts on the default value's row; later ones keep the position.
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    /// A first configuration starts on the first row.
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    QString remoteText() const override;
    /// A value that no row holds is kept as it is, not dropped for the current choice.
    void setLocalValue(const QVariant& value) override;
    QString field() const override;
    /// A value one of the offered rows holds.
    bool canEdit(const QVariant& value) const override;
    /// The value kept aside, which no row shows.
    QString unshownValueText() const override;
    /// `value` when a row holds it; otherwise none, which changes nothing.
    QVariant nearestEditable(const QVariant& value) const override;

    ComboBoxModel* model() const { return m_model.data(); }

protected:
    /// Lists again the items whose dependency holds on the sensor as it is now.
    void rebuildChoices() override;

private:
    void switchLanguage(const QString& language);
    /// Selects the row that holds `value`, or keeps the value aside and shows it when none does.
    void showValue(const QVariant& value);
    /// After the rows changed: a value kept aside that a row now holds is selected.
    void takeKeptValue();
    void userPicked(int index);
    QJsonArray offeredItems(const QJsonArray& values) const;

    QPointer<QComboBox> m_comboBox;
    QPointer<ComboBoxModel> m_model;
    /// The local value while no row holds it; invalid otherwise.
    QVariant m_kept;
};

#endif
