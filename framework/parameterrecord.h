#ifndef PARAMETERRECORD_H
#define PARAMETERRECORD_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "framework/settingfield.h"

/// One setting of a page: its row, what the page description said about it (name, default,
/// rules, orders) and where it sits. The row is shown exactly while active and visible.
class ParameterRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SettingField* parameter READ parameter WRITE setParameter NOTIFY parameterChanged)
    Q_PROPERTY(QWidget* group READ group WRITE setGroup NOTIFY groupChanged)
    Q_PROPERTY(int groupIndex READ groupIndex WRITE setGroupIndex NOTIFY groupIndexChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeStateChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(
        QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(QByteArray name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QJsonArray onValueChanged READ onValueChanged WRITE setOnValueChanged NOTIFY
                   onValueChangedChanged)
    Q_PROPERTY(QJsonObject onValueWritten READ onValueWritten WRITE setOnValueWritten NOTIFY
                   onValueWrittenChanged)
    Q_PROPERTY(QJsonArray onFocusOut READ onFocusOut WRITE setOnFocusOut NOTIFY onFocusOutChanged)
    Q_PROPERTY(
        QStringList writeBefore READ writeBefore WRITE setWriteBefore NOTIFY writeBeforeChanged)
    Q_PROPERTY(QStringList readBefore READ readBefore WRITE setReadBefore NOTIFY readBeforeChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(QVariant localValue READ localValue WRITE setLocalValue NOTIFY localValueChanged)
    Q_PROPERTY(QVariant remoteValue READ remoteValue WRITE setRemoteValue NOTIFY remoteValueChanged)
    Q_PROPERTY(bool different READ different)

public:
    explicit ParameterRecord(QObject* parent = nullptr);

    SettingField* parameter() const { return m_parameter.data(); }
    QWidget* group() const { return m_group.data(); }
    int groupIndex() const { return m_groupIndex; }
    bool active() const { return m_active; }
    bool visible() const { return m_visible; }
    QVariant defaultValue() const { return m_defaultValue; }
    QByteArray name() const { return m_name; }
    QJsonArray onValueChanged() const { return m_onValueChanged; }
    QJsonObject onValueWritten() const { return m_onValueWritten; }
    QJsonArray onFocusOut() const { return m_onFocusOut; }
    QStringList writeBefore() const { return m_writeBefore; }
    QStringList readBefore() const { return m_readBefore; }

    /// The field's own enabled state, whatever its group's; false without a field.
    bool enabled() const;
    QVariant localValue() const;
    QVariant remoteValue() const;
    /// Local and remote value differ; false without a field.
    bool different() const;
    /// The group box title or tab text of the setting's group; empty at the top level.
    QString groupTitle() const;

signals:
    void parameterChanged(SettingField* parameter);
    void groupChanged(QWidget* group);
    void activeStateChanged(bool active);
    void defaultValueChanged(QVariant defaultValue);
    void nameChanged(QByteArray name);
    void onValueChangedChanged(QJsonArray onValueChanged);
    void onValueWrittenChanged(QJsonObject onValueWritten);
    void onFocusOutChanged(QJsonArray onFocusOut);
    void writeBeforeChanged(QStringList writeBefore);
    void readBeforeChanged(QStringList readBefore);
    void groupIndexChanged(int groupIndex);
    void localValueChanged(QVariant value);
    void remoteValueChanged(QVariant value);
    void visibleChanged(bool visible);

public slots:
    void setParameter(SettingField* parameter);
    void setGroup(QWidget* group);
    void setActive(bool active);
    void setDefaultValue(QVariant defaultValue);
    void setName(QByteArray name);
    void setOnValueChanged(QJsonArray onValueChanged);
    void setOnValueWritten(QJsonObject onValueWritten);
    void setOnFocusOut(QJsonArray onFocusOut);
    void setWriteBefore(QStringList writeBefore);
    void setReadBefore(QStringList readBefore);
    void setGroupIndex(int groupIndex);
    void setLocalValue(QVariant value);
    /// A value a page rule computed, put in as the editor offers it (held within its range):
    /// rules that push each other past a bound then settle at it.
    void setRuleValue(QVariant value);
    void setEnabled(bool enabled);
    void setRemoteValue(QVariant value);
    void reset();
    void clean();
    void setVisible(bool visible);

private:
    void applyVisibility();

    // Guarded: rows and groups belong to the page layout, which a rebuild empties while copies
    // of the record list may still be held.
    QPointer<SettingField> m_parameter;
    QPointer<QWidget> m_group;
    bool m_active = false;
    bool m_visible = true;
    QByteArray m_name;
    QVariant m_defaultValue;
    QJsonArray m_onValueChanged;
    QJsonObject m_onValueWritten;
    QJsonArray m_onFocusOut;
    QStringList m_writeBefore;
    QStringList m_readBefore;
    int m_groupIndex = -1;
};

#endif
