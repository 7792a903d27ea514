#ifndef COMBOBOXMANAGER_H
#define COMBOBOXMANAGER_H

#include <QComboBox>
#include <QPointer>

#include "framework/comboboxmodel.h"
#include "framework/widgetmanager.h"

/// The "combobox" adapter: a choice from listed or generated items; listed items whose
/// dependency fails on the connected sensor are not offered.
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
    /// A value that no row holds is ignored.
    void setLocalValue(const QVariant& value) override;
    QString field() const override;

    ComboBoxModel* model() const { return m_model.data(); }

protected:
    /// Lists again the items whose dependency holds on the sensor as it is now.
    void rebuildChoices() override;

private:
    void switchLanguage(const QString& language);
    QJsonArray offeredItems(const QJsonArray& values) const;

    QPointer<QComboBox> m_comboBox;
    QPointer<ComboBoxModel> m_model;
};

#endif
