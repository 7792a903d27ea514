#ifndef SETTINGSCONTAINERWIDGET_H
#define SETTINGSCONTAINERWIDGET_H

#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>

#include "framework/functionexecutionsupport.h"
#include "framework/parameterrecord.h"
#include "framework/translationsupport.h"
#include "framework/widgetuserdialogs.h"

class DependencyResolver;
class QTabWidget;

/// Builds a settings page from its JSON description into the owner's layout (rows, group
/// boxes, tabs), keeps one record per setting and runs the page's rules. Never shown itself: it
/// owns the records, the rules' script engine and the translatable titles.
class SettingsContainerWidget : public QWidget,
                                public FunctionExecutionSupport,
                                public TranslationSupport
{
    Q_OBJECT

public:
    using Record = QSharedPointer<ParameterRecord>;
    using Records = QVector<Record>;

    explicit SettingsContainerWidget(QWidget* parent = nullptr);
    ~SettingsContainerWidget() override;

    /// The owner's layout into which the page's top-level items go; not owned.
    void setTargetLayout(QBoxLayout* layout);
    /// Not owned; null builds every item and supports every parameter.
    void setDependencyResolver(DependencyResolver* resolver);
    /// The link handed to "setConnection" scripts; not owned.
    void setSensorConnection(QObject* connection);
    /// Builds the page unless it is the description already built; then re-applies sensor
    /// support, the rules and the language.
    void setSettings(const QJsonArray& settings);
    QJsonArray settings() const { return m_description; }
    void clear();
    Records records() const { return m_records; }

    QString language() const { return m_language; }
    void setLanguage(const QString& language);

    void forEach(std::function<void(ParameterRecord*)> function) const;
    ParameterRecord* find(std::function<bool(ParameterRecord*)> predicate) const;
    bool any(std::function<bool(ParameterRecord*)> predicate) const;
    /// The records in the order they are written to the sensor ("writeBefore").
    Records writeOrder() const;
    /// The records in the order they are read from the sensor ("readBefore").
    Records readOrder() const;
    /// Reads the named setting's value from the sensor into its remote value. A read that
    /// fails leaves `written`'s remote value alone: the sensor acknowledged that value.
    void readValue(const QByteArray& name, const ParameterRecord* written = nullptr);
    /// The local values of the named settings; names without a setting add nothing.
    QVariantList parameterValues(const QStringList& names) const;
    /// The names whose change runs a value-change rule of some other setting: a change of any
    /// other name runs no rule at all.
    QSet<QString> watchedNames() const;

    /// Where the page's message boxes go; the desktop's own until set. Not owned.
    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    UserDialogs* dialogs() const;

    /// Deepest chain of rules that set values which trigger further rules.
    static constexpr int kMaxCascadeDepth = 32;
    /// Most rules that one change may run, its cascade included: rules that feed each other
    /// can fan out exponentially long before the depth limit is reached.
    static constexpr int kMaxRuleRuns = 2000;
    /// Deepest nesting of group boxes and tabs that a page is built with.
    static constexpr int kMaxNestingDepth = 16;

signals:
    void settingFieldAdded(ParameterRecord* record);
    void settingFieldChanged(ParameterRecord* record);
    void settingFieldRemoved(ParameterRecord* record);

public slots:
    void onValueChanged(ParameterRecord* param);
    void onValueWritten(ParameterRecord* record, QVariant val);
    void onFocusOut(ParameterRecord* param);
    void updateDependencies();
    void refreshValues();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildItems(QBoxLayout* layout, const QJsonArray& items, QWidget* group, int groupIndex);
    void buildItem(QBoxLayout* layout, const QJsonObject& block, QWidget* group, int groupIndex);
    void buildSetting(QBoxLayout* layout, const QJsonObject& block, QWidget* group, int groupIndex);
    void buildGroupBox(QBoxLayout* layout, const QJsonObject& block);
    void buildTabWidget(QBoxLayout* layout, const QJsonObject& block);
    void buildTab(QTabWidget* tabs, const QJsonObject& block);
    static void clearLayout(QLayout* layout);

    void runValueChangedRules(ParameterRecord* changed);
    /// Opens the bookkeeping of one outermost change that may run `budget` rules; false when
    /// one is open already.
    bool beginCascade(int budget = kMaxRuleRuns);
    /// Closes it, with one warning when the cascade had to be cut.
    void endCascade();
    /// Counts one rule run set off by the setting `changed`; false (and the cascade is cut)
    /// once the budget is spent.
    bool takeRuleRun(const QString& changed);
    void runFocusOutRules(ParameterRecord* param);
    bool isSupported(const QByteArray& name) const;
    void showMessage(bool warning, const QString& text);
    void reportInvalidBlock(const QString& text);
    static QString localeLanguage();

    QPointer<QBoxLayout> m_targetLayout;
    DependencyResolver* m_resolver = nullptr;
    QJsonArray m_description;
    Records m_records;
    QString m_language = QStringLiteral("en");
    QPointer<QObject> m_sensorConnection;
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;
    int m_cascadeDepth = 0;
    int m_nesting = 0;
    bool m_cascadeOpen = false;
    bool m_cascadeCut = false;
    bool m_cascadeTooDeep = false;
    int m_ruleRuns = 0;
    int m_ruleBudget = kMaxRuleRuns;
    QStringList m_cascadeNames;
};

#endif
