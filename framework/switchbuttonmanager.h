#ifndef SWITCHBUTTONMANAGER_H
#define SWITCHBUTTONMANAGER_H

#include <QButtonGroup>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QToolButton>

#include "framework/widgetmanager.h"

/// The "switchbutton" adapter: two exclusive buttons; the value is the number given to the
/// button that is on, -1 while neither is.
class SwitchButtonManager : public WidgetManager
{
    Q_OBJECT

public:
    SwitchButtonManager(QWidget* parent, DependencyResolver* resolver);
    ~SwitchButtonManager() override;

    QWidget* widget() const override;
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    /// Reads the two buttons' titles per language and numbers, then turns on the default.
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    QString remoteText() const override;
    /// A value that names no button is ignored.
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

    QToolButton* firstButton() const { return m_first.data(); }
    QToolButton* secondButton() const { return m_second.data(); }

private slots:
    void setCurrentLanguage(QString language);

private:
    QString buttonText(const QVariant& value) const;

    QPointer<QWidget> m_container;
    QPointer<QToolButton> m_first;
    QPointer<QToolButton> m_second;
    QButtonGroup m_group;
    QHash<QString, QStringList> m_titles;
};

#endif
