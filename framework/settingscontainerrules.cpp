// The page's rules, lookups and orders; the building of the page is in
// settingscontainerwidget.cpp.
#include <QCoreApplication>
#include <climits>

#include "framework/beforesort.h"
#include "framework/dependencyresolver.h"
#include "framework/frameworklogging.h"
#include "framework/scriptvalue.h"
#include "framework/settingfield.h"
#include "framework/settingscontainerwidget.h"

namespace {

const QString kDependsOn = QStringLiteral("dependsOn");
const QString kShowMessage = QStringLiteral("showMessage");
const QString kShowWarning = QStringLiteral("showWarning");
const QString kSetEnabled = QStringLiteral("setEnabled");
const QString kSetVisible = QStringLiteral("setVisible");
const QString kSetValue = QStringLiteral("setValue");
const QString kSetConnection = QStringLiteral("setConnection");
const QString kReadValue = QStringLiteral("readValue");

QStringList dependencyNames(const QJsonObject& rule)
{
    const QJsonValue dependsOn = rule.value(kDependsOn);
    if (!dependsOn.isArray()) {
        // A missing or empty "dependsOn" is one empty name, which only an unnamed setting
        // matches.
        return QStringList(dependsOn.toString());
    }
    QStringList names;
    const QJsonArray elements = dependsOn.toArray();
    for (const QJsonValue& element : elements) {
        names.append(element.toString());
    }
    return names;
}

QString source(const QJsonObject& rule, const QString& key)
{
    return rule.value(key).toString();
}

// What a message rule asks to be told. A function that answers nothing, fails, or does not run
// (a broken source, a program without its script engine) has nothing to tell: a box reading
// "undefined" or the engine's error text means nothing to the user, and the log already says
// what went wrong.
QString messageOf(const ScriptValue& result)
{
    return result.isUndefined() || result.isError() ? QString() : result.toString();
}

bool before(const SettingsContainerWidget::Record& a, const SettingsContainerWidget::Record& b,
            bool writing)
{
    const QStringList& list = writing ? a->writeBefore() : a->readBefore();
    return list.contains(QString::fromLatin1(b->name()));
}

}  // namespace

QVariantList SettingsContainerWidget::parameterValues(const QStringList& names) const
{
    QVariantList values;
    for (const QString& name : names) {
        for (const Record& record : m_records) {
            if (QString::fromLatin1(record->name()) == name) {
                values.append(record->localValue());
                break;
            }
        }
    }
    return values;
}

QSet<QString> SettingsContainerWidget::watchedNames() const
{
    QSet<QString> watched;
    for (const Record& record : m_records) {
        const QString own = QString::fromLatin1(record->name());
        const QJsonArray rules = record->onValueChanged();
        for (const QJsonValue& element : rules) {
            const QStringList names = dependencyNames(element.toObject());
            for (const QString& name : names) {
                // A setting's own rules never run for its own change.
                if (name != own) {
                    watched.insert(name);
                }
            }
        }
    }
    return watched;
}

void SettingsContainerWidget::showMessage(bool warning, const QString& text)
{
    const QString title = QCoreApplication::applicationName();
    if (warning) {
        dialogs()->warn(this, title, text);
    } else {
        dialogs()->inform(this, title, text);
    }
}

void SettingsContainerWidget::onValueChanged(ParameterRecord* param)
{
    if (param) {
        runValueChangedRules(param);
    }
}

bool SettingsContainerWidget::beginCascade(int budget)
{
    if (m_cascadeOpen) {
        return false;
    }
    m_cascadeOpen = true;
    m_cascadeCut = false;
    m_cascadeTooDeep = false;
    m_ruleRuns = 0;
    m_ruleBudget = budget;
    m_cascadeNames.clear();
    return true;
}

void SettingsContainerWidget::endCascade()
{
    m_cascadeOpen = false;
    if (!m_cascadeCut && !m_cascadeTooDeep) {
        return;
    }
    // One line per change, however often the cascade hit its limits: the names tell the
    // profile's author which rules feed each other.
    constexpr int kNamesShown = 12;
    QStringList names = m_cascadeNames.mid(0, kNamesShown);
    if (m_cascadeNames.size() > kNamesShown) {
        names.append(QStringLiteral("..."));
    }
    qCWarning(lcFramework).noquote()
        << QStringLiteral(
               "Rules that set each other's values were cut after %1 runs; settings "
               "involved: %2")
               .arg(m_ruleRuns)
               .arg(names.join(QStringLiteral(", ")));
    m_cascadeNames.clear();
}

bool SettingsContainerWidget::takeRuleRun(const QString& changed)
{
    if (m_cascadeCut) {
        return false;
    }
    if (m_ruleRuns >= m_ruleBudget) {
        m_cascadeCut = true;
        return false;
    }
    ++m_ruleRuns;
    if (!m_cascadeNames.contains(changed)) {
        m_cascadeNames.append(changed);
    }
    return true;
}

void SettingsContainerWidget::runValueChangedRules(ParameterRecord* changed)
{
    const QString changedName = QString::fromLatin1(changed->name());
    if (m_cascadeDepth >= kMaxCascadeDepth) {
        // Only this branch ends here; the rest of the change goes on within its budget.
        m_cascadeTooDeep = true;
        if (!m_cascadeNames.contains(changedName)) {
            m_cascadeNames.append(changedName);
        }
        return;
    }
    const bool outermost = beginCascade();
    ++m_cascadeDepth;
    const Records records = m_records;
    for (const Record& record : records) {
        if (m_cascadeCut) {
            break;
        }
        ParameterRecord* target = record.data();
        if (target->name() == changed->name()) {
            continue;
        }
        const QVariant value = target->localValue();
        const QJsonArray rules = target->onValueChanged();
        for (const QJsonValue& element : rules) {
            const QJsonObject rule = element.toObject();
            const QStringList names = dependencyNames(rule);
            if (!names.contains(changedName)) {
                continue;
            }
            if (!takeRuleRun(changedName)) {
                break;
            }
            const QVariantList dependencies = parameterValues(names);
            if (rule.contains(kShowMessage)) {
                const QString text = messageOf(
                    callFunction(source(rule, kShowMessage), value, dependencies, m_language));
                if (!text.isEmpty()) {
                    showMessage(false, text);
                }
            }
            if (rule.contains(kSetEnabled)) {
                target->setEnabled(
                    callFunction(source(rule, kSetEnabled), value, dependencies, QString())
                        .toBool());
            }
            if (rule.contains(kSetVisible)) {
                const bool shown =
                    callFunction(source(rule, kSetVisible), value, dependencies, QString())
                        .toBool();
                target->setActive(shown && isSupported(target->name()));
            }
            if (rule.contains(kSetValue)) {
                target->setRuleValue(
                    callFunction(source(rule, kSetValue), value, dependencies, QString())
                        .toVariant());
            }
        }
    }
    --m_cascadeDepth;
    if (outermost) {
        endCascade();
    }
}

void SettingsContainerWidget::onFocusOut(ParameterRecord* param)
{
    if (param) {
        runFocusOutRules(param);
    }
}

void SettingsContainerWidget::runFocusOutRules(ParameterRecord* param)
{
    const QString name = QString::fromLatin1(param->name());
    const Records records = m_records;
    for (const Record& record : records) {
        ParameterRecord* target = record.data();
        const QVariant value = target->localValue();
        const QJsonArray rules = target->onFocusOut();
        for (const QJsonValue& element : rules) {
            const QJsonObject rule = element.toObject();
            const QStringList names = dependencyNames(rule);
            if (!names.contains(name)) {
                continue;
            }
            const QVariantList dependencies = parameterValues(names);
            if (rule.contains(kShowWarning)) {
                const QString text = messageOf(
                    callFunction(source(rule, kShowWarning), value, dependencies, m_language));
                if (!text.isEmpty()) {
                    showMessage(true, text);
                }
            }
            if (rule.contains(kSetValue)) {
                target->setRuleValue(
                    callFunction(source(rule, kSetValue), value, dependencies, QString())
                        .toVariant());
            }
        }
    }
}

void SettingsContainerWidget::onValueWritten(ParameterRecord* record, QVariant val)
{
    if (!record) {
        return;
    }
    const QJsonObject rule = record->onValueWritten();
    if (rule.contains(kShowMessage)) {
        const QString text = messageOf(callFunction(source(rule, kShowMessage), val, m_language));
        if (!text.isEmpty()) {
            showMessage(false, text);
        }
    }
    if (rule.contains(kSetEnabled)) {
        const bool enable = callFunction(source(rule, kSetEnabled), val).toBool();
        record->setEnabled(record->enabled() || enable);
    }
    if (rule.contains(kSetValue)) {
        record->setRuleValue(callFunction(source(rule, kSetValue), val).toVariant());
    }
    if (rule.contains(kSetConnection) && m_sensorConnection) {
        callFunction(source(rule, kSetConnection), val, m_sensorConnection.data());
    }
    const QJsonValue readValues = rule.value(kReadValue);
    QStringList names;
    if (readValues.isString()) {
        names.append(readValues.toString());
    } else if (readValues.isArray()) {
        const QJsonArray elements = readValues.toArray();
        for (const QJsonValue& element : elements) {
            if (element.isString()) {
                names.append(element.toString());
            }
        }
    }
    for (const QString& name : qAsConst(names)) {
        readValue(name.toLatin1(), record);
    }
}

void SettingsContainerWidget::readValue(const QByteArray& name, const ParameterRecord* written)
{
    if (!m_resolver) {
        return;
    }
    ParameterRecord* record =
        find([&name](ParameterRecord* candidate) { return candidate->name() == name; });
    if (!record) {
        return;
    }
    const QVariant value = m_resolver->readParameterValue(name);
    // The read-back of the setting just written, refused after a Cancel or unanswered, says
    // nothing against the value the sensor acknowledged: wiping it counted a setting the
    // sensor took as changed.
    if (!value.isValid() && record == written) {
        return;
    }
    record->setRemoteValue(value);
}

void SettingsContainerWidget::updateDependencies()
{
    forEach([](ParameterRecord* record) {
        if (SettingField* field = record->parameter()) {
            field->reInitialize();
        }
    });
}

void SettingsContainerWidget::refreshValues()
{
    // One change of the whole page, with the budget of one change per setting: a page whose
    // rules feed each other warns once, not once per setting.
    const int settings = qMax(1, m_records.size());
    const bool outermost =
        beginCascade(settings > INT_MAX / kMaxRuleRuns ? INT_MAX : settings * kMaxRuleRuns);
    forEach([this](ParameterRecord* record) { runValueChangedRules(record); });
    if (outermost) {
        endCascade();
    }
}

SettingsContainerWidget::Records SettingsContainerWidget::writeOrder() const
{
    Records ordered = m_records;
    sortBefore(ordered, [](const Record& a, const Record& b) { return before(a, b, true); });
    return ordered;
}

SettingsContainerWidget::Records SettingsContainerWidget::readOrder() const
{
    Records ordered = m_records;
    sortBefore(ordered, [](const Record& a, const Record& b) { return before(a, b, false); });
    return ordered;
}
