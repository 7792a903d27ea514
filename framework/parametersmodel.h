#ifndef PARAMETERSMODEL_H
#define PARAMETERSMODEL_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include "framework/allowedvalues.h"
#include "framework/batchupdatesupport.h"

/// The values of a parameter list defined by a JSON description: defaults, allowed values,
/// the parameter a choice selects through its "field", and the key=value text form.
class ParametersModel : public QObject, public BatchUpdateSupport
{
    Q_OBJECT
    Q_PROPERTY(QJsonArray model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit ParametersModel(QObject* parent = nullptr);
    /// Copies the description and every table inside one batch; `modelChanged` is not emitted.
    virtual ParametersModel& operator=(const ParametersModel& other);

    QStringList keys() const { return m_keyOrder; }
    bool contains(const QString& key) const;
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    /// The value of the parameter that the key's current choice selects, or `defaultValue`.
    QVariant valueForField(const QString& key, const QVariant& defaultValue = QVariant()) const;
    QVariant defaultValue(const QString& key) const { return m_defaultsTable.value(key); }
    /// The key's allowed values as a list, a range listed up to the generators' bound.
    QVariantList allowedValues(const QString& key) const;
    QString fieldName(const QString& key) const { return m_fieldsTable.value(key); }
    bool isDefault() const;
    /// Whether `value` equals one of the key's allowed values; no allowed values accept nothing.
    bool isValid(const QString& key, const QVariant& value) const;

    /// One "key=value" line per parameter in description order; lists joined by ",".
    QStringList content() const;
    /// Takes values back from such lines; a value that is not allowed falls back to the default.
    void setContent(const QStringList& lines);

public slots:
    void setValue(const QString& key, const QVariant& value);
    void setValueForField(const QString& key, const QVariant& value);
    void setValueWithField(const QString& key, const QVariant& value, const QVariant& fieldValue);
    void reset();
    void setModel(const QJsonArray& model);
    QJsonArray model() const;

signals:
    void parametersChanged();
    void modelChanged(const QJsonArray& model);

protected:
    void updateStarted() override {}
    void updateFinished() override;

private:
    void addParameters(const QJsonArray& description);
    void addParameter(const QJsonObject& parameter);
    QJsonObject findDescription(const QString& key) const;
    QString fieldFor(const QString& key, const QVariant& value) const;

    QJsonArray m_description;
    QStringList m_keyOrder;
    QHash<QString, QVariant> m_valuesTable;
    QHash<QString, AllowedValues> m_allowedValuesTable;
    QHash<QString, QVariant> m_defaultsTable;
    QHash<QString, QString> m_fieldsTable;
};

#endif
