#ifndef WIDGETMANAGER_H
#define WIDGETMANAGER_H

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class DependencyResolver;

/// The adapter between one setting and its editor widget: keeps the local value (what the
/// editor shows), the remote value (what the sensor holds) and the default value.
class WidgetManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)

public:
    WidgetManager(QWidget* parent, DependencyResolver* resolver);

    /// The editor; null once it is destroyed.
    virtual QWidget* widget() const = 0;
    /// Applies a "values" object: remote and default value become `defaultValue`.
    virtual void configure(const QJsonObject& values, const QVariant& defaultValue);
    /// Applies a "values" array: remote and default value become `defaultValue`.
    virtual void configure(const QJsonArray& values, const QVariant& defaultValue);
    virtual QVariant localValue() const = 0;
    /// The local value as the user reads it.
    virtual QString localText() const = 0;
    /// The remote value in the form of `localText`.
    virtual QString remoteText() const = 0;
    /// Puts a value into the editor; reports it unless it is the value already shown.
    virtual void setLocalValue(const QVariant& value) = 0;
    /// The field name attached to the current choice.
    virtual QString field() const = 0;
    /// Whether the editor shows `value` exactly and lets the user edit it; a value read from
    /// the sensor that it cannot is shown as read and never written back.
    virtual bool canEdit(const QVariant& value) const;
    /// The local value as text when the editor has no text of its own to show it in (a slider
    /// holding a value beyond its range); empty while the editor shows the local value itself.
    virtual QString unshownValueText() const { return QString(); }
    /// The value among those the editor offers that comes nearest to `value` (a number held
    /// within the range); `value` itself where the editor takes it. What a page rule computes
    /// is a choice of the editor's, where a value read or loaded is kept as it is.
    virtual QVariant nearestEditable(const QVariant& value) const { return value; }
    virtual QVariant remoteValue() const;
    virtual void setRemoteValue(const QVariant& value);

    /// Local and remote value differ (numbers compare by value).
    bool isModified() const;
    QVariant defaultValue() const;
    /// Rebuilds what the editor offers for the sensor as it is now, then writes both values
    /// again; adapters without an equality guard report their value anew.
    void reInitialize();

protected:
    /// Rebuilds the editor's choices from the description last configured; only editors
    /// whose choices depend on the sensor have anything to do.
    virtual void rebuildChoices() {}
    DependencyResolver* resolver() const { return m_resolver; }
    QWidget* parentField() const { return m_parentField.data(); }
    QJsonArray configuredArray() const { return m_values; }
    QJsonObject configuredObject() const { return m_valueObject; }

signals:
    void languageChanged(QString language);
    void localValueChanged(QVariant localValue);
    void remoteValueChanged(QVariant localValue);
    void defaultValueChanged(QVariant defaultValue);
    void widgetFocusOut();

public slots:
    /// Local value := remote value.
    void reset();
    /// Local value := default value.
    void setDefault();
    /// Remote value := local value.
    void clean();
    void setLanguage(QString language);
    void setDefaultValue(QVariant defaultValue);

private:
    DependencyResolver* m_resolver = nullptr;
    QVariant m_remoteValue;
    QPointer<QWidget> m_parentField;
    QJsonArray m_values;
    QJsonObject m_valueObject;
    QVariant m_defaultValue;
};

#endif
