#ifndef SLAVESETTINGMANAGER_H
#define SLAVESETTINGMANAGER_H

#include <QLabel>
#include <QPointer>

#include "framework/slavetabledelegate.h"
#include "framework/slavetablemodel.h"
#include "framework/slavetableview.h"
#include "framework/widgetmanager.h"

/// The "slavesetting" adapter: the slave addresses of a master sensor, 12 digits each, joined
/// with ";".
class SlaveSettingManager : public WidgetManager
{
    Q_OBJECT

public:
    SlaveSettingManager(QWidget* parent, DependencyResolver* resolver);
    ~SlaveSettingManager() override;

    QWidget* widget() const override;
    /// Reads "maxCount" and "defaultAddress", then shows the default list.
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    /// The list joined with ";"; the default value while the list is empty.
    QVariant localValue() const override;
    QString localText() const override;
    QString remoteText() const override;
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

    SlaveTableModel* model() const { return m_model.data(); }
    SlaveTableDelegate* delegate() const { return m_delegate.data(); }
    SlaveTableView* view() const { return m_view.data(); }

private:
    QString addressLines(const QVariant& value) const;

    QPointer<QWidget> m_container;
    QPointer<QLabel> m_label;
    QPointer<SlaveTableModel> m_model;
    QPointer<SlaveTableDelegate> m_delegate;
    QPointer<SlaveTableView> m_view;
    QString m_separator;
};

#endif
