#include "framework/parametersmodel.h"

#include "framework/allowedvalues.h"
#include "framework/jsonvalueconversion.h"
#include "framework/parameterscontent.h"

namespace {

const QString kItems = QStringLiteral("items");
const QString kName = QStringLiteral("name");
const QString kValues = QStringLiteral("values");
const QString kValueKey = QStringLiteral("value");
const QString kFieldKey = QStringLiteral("field");
const QString kHysteresis = QStringLiteral("Hysteresis");

QString fieldOf(const QJsonObject& parameter, const QVariant& value)
{
    const QJsonArray elements = parameter.value(kValues).toArray();
    for (const QJsonValue& element : elements) {
        const QJsonObject object = element.toObject();
        if (object.contains(kFieldKey) && object.contains(kValueKey) &&
            jsonValueToVariant(object.value(kValueKey)) == value) {
            return object.value(kFieldKey).toString();
        }
    }
    return QString();
}

QJsonObject findIn(const QJsonArray& description, const QString& key, bool* found)
{
    for (const QJsonValue& element : description) {
        const QJsonObject object = element.toObject();
        if (object.contains(kItems)) {
            const QJsonObject inner = findIn(object.value(kItems).toArray(), key, found);
            if (*found) {
                return inner;
            }
        } else if (object.value(kName) == QJsonValue(key)) {
            *found = true;
            return object;
        }
    }
    return QJsonObject();
}

}  // namespace

ParametersModel::ParametersModel(QObject* parent)
    : QObject(parent)
{}

ParametersModel& ParametersModel::operator=(const ParametersModel& other)
{
    if (this == &other) {
        return *this;
    }
    beginUpdate();
    m_description = other.m_description;
    m_keyOrder = other.m_keyOrder;
    m_valuesTable = other.m_valuesTable;
    m_allowedValuesTable = other.m_allowedValuesTable;
    m_defaultsTable = other.m_defaultsTable;
    m_fieldsTable = other.m_fieldsTable;
    endUpdate();
    return *this;
}

void ParametersModel::updateFinished()
{
    emit parametersChanged();
}

bool ParametersModel::contains(const QString& key) const
{
    return m_valuesTable.contains(key);
}

QVariant ParametersModel::value(const QString& key, const QVariant& defaultValue) const
{
    return m_valuesTable.value(key, defaultValue);
}

QVariant ParametersModel::valueForField(const QString& key, const QVariant& defaultValue) const
{
    const QString field = m_fieldsTable.value(key);
    if (!field.isEmpty() && m_valuesTable.contains(field)) {
        return m_valuesTable.value(field);
    }
    return defaultValue;
}

QVariantList ParametersModel::allowedValues(const QString& key) const
{
    return m_allowedValuesTable.value(key).toList();
}

bool ParametersModel::isDefault() const
{
    for (auto it = m_valuesTable.constBegin(); it != m_valuesTable.constEnd(); ++it) {
        if (it.value() != m_defaultsTable.value(it.key())) {
            return false;
        }
    }
    return true;
}

bool ParametersModel::isValid(const QString& key, const QVariant& value) const
{
    return m_allowedValuesTable.value(key).contains(value);
}

QJsonObject ParametersModel::findDescription(const QString& key) const
{
    bool found = false;
    return findIn(m_description, key, &found);
}

QString ParametersModel::fieldFor(const QString& key, const QVariant& value) const
{
    return fieldOf(findDescription(key), value);
}

void ParametersModel::setValue(const QString& key, const QVariant& value)
{
    if (!m_valuesTable.contains(key)) {
        return;
    }
    if (m_valuesTable.value(key) == value || !isValid(key, value)) {
        return;
    }
    beginUpdate();
    m_valuesTable.insert(key, value);
    m_fieldsTable.insert(key, fieldFor(key, value));
    endUpdate();
}

void ParametersModel::setValueForField(const QString& key, const QVariant& value)
{
    const auto it = m_fieldsTable.constFind(key);
    if (it != m_fieldsTable.constEnd() && !it.value().isEmpty()) {
        setValue(it.value(), value);
    }
}

void ParametersModel::setValueWithField(const QString& key, const QVariant& value,
                                        const QVariant& fieldValue)
{
    beginUpdate();
    setValue(key, value);
    const auto it = m_fieldsTable.constFind(key);
    if (it != m_fieldsTable.constEnd() && !it.value().isEmpty()) {
        setValue(it.value(), fieldValue);
    }
    endUpdate();
}

void ParametersModel::reset()
{
    beginUpdate();
    for (const QString& key : qAsConst(m_keyOrder)) {
        const QVariant defaultValue = m_defaultsTable.value(key);
        m_valuesTable.insert(key, defaultValue);
        m_fieldsTable.insert(key, fieldFor(key, defaultValue));
    }
    endUpdate();
}

QJsonArray ParametersModel::model() const
{
    return m_description;
}

void ParametersModel::setModel(const QJsonArray& model)
{
    if (model == m_description) {
        return;
    }
    const QStringList saved = content();
    beginUpdate();
    m_description = model;
    m_keyOrder.clear();
    m_valuesTable.clear();
    m_allowedValuesTable.clear();
    m_defaultsTable.clear();
    m_fieldsTable.clear();
    addParameters(model);
    endUpdate();
    emit modelChanged(model);
    setContent(saved);
}

void ParametersModel::addParameters(const QJsonArray& description)
{
    for (const QJsonValue& element : description) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject object = element.toObject();
        if (object.contains(kItems)) {
            addParameters(object.value(kItems).toArray());
        } else {
            addParameter(object);
        }
    }
}

void ParametersModel::addParameter(const QJsonObject& parameter)
{
    const QJsonValue name = parameter.value(kName);
    if (!name.isString()) {
        return;
    }
    const QString key = name.toString();
    const auto defaultEntry = parameter.constFind(QStringLiteral("default_value"));
    const QVariant defaultValue =
        defaultEntry == parameter.constEnd() ? QVariant(0) : jsonDefaultToVariant(*defaultEntry);
    m_keyOrder.append(key);
    m_defaultsTable.insert(key, defaultValue);
    m_allowedValuesTable.insert(key, AllowedValues::fromJson(parameter.value(kValues)));
    m_valuesTable.insert(key, defaultValue);
    m_fieldsTable.insert(key, fieldOf(parameter, defaultValue));
}

QStringList ParametersModel::content() const
{
    QStringList lines;
    for (const QString& key : m_keyOrder) {
        lines.append(QStringLiteral("%1=%2").arg(
            key, ParametersContent::valueText(m_valuesTable.value(key))));
    }
    return lines;
}

void ParametersModel::setContent(const QStringList& lines)
{
    beginUpdate();
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() != 2) {
            continue;
        }
        const QString key = parts.at(0).trimmed();
        QString text = parts.at(1).trimmed();
        // Older files wrote the hysteresis as a percentage; these are the only percentages they
        // could hold (3.125 also rounded to 3.17), given here as the value stored now.
        if (key == kHysteresis) {
            if (text == QLatin1String("6.25")) {
                text = QStringLiteral("128");
            } else if (text == QLatin1String("3.125") || text == QLatin1String("3.17")) {
                text = QStringLiteral("64");
            }
        }
        if (m_valuesTable.contains(key)) {
            const QVariant value = ParametersContent::fromText(text, m_valuesTable.value(key));
            setValue(key, isValid(key, value) ? value : m_defaultsTable.value(key));
        } else if (key == kHysteresis && m_valuesTable.contains(QStringLiteral("HysteresisType")) &&
                   m_valuesTable.contains(QStringLiteral("HysteresisPercent"))) {
            setValueWithField(QStringLiteral("HysteresisType"), QStringLiteral("%"),
                              ParametersContent::fromText(
                                  text, m_valuesTable.value(QStringLiteral("HysteresisPercent"))));
        }
    }
    endUpdate();
}
