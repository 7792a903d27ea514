#include "framework/settingscontainerwidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLocale>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/dependencyresolver.h"
#include "framework/frameworklogging.h"
#include "framework/jsonvalueconversion.h"
#include "framework/settingfield.h"

namespace {

constexpr int kGroupMargin = 5;

QStringList nameList(const QJsonValue& value)
{
    QStringList names;
    if (value.isString()) {
        names.append(value.toString());
    } else if (value.isArray()) {
        const QJsonArray elements = value.toArray();
        for (const QJsonValue& element : elements) {
            if (element.isString()) {
                names.append(element.toString());
            }
        }
    }
    return names;
}

}  // namespace

SettingsContainerWidget::SettingsContainerWidget(QWidget* parent)
    : QWidget(parent)
    , FunctionExecutionSupport(parent)
{
    setLanguage(localeLanguage());
}

SettingsContainerWidget::~SettingsContainerWidget()
{
    // Records still shared elsewhere outlive the page; they must not also go as children.
    for (const Record& record : qAsConst(m_records)) {
        record->setParent(nullptr);
    }
    m_records.clear();
}

QString SettingsContainerWidget::localeLanguage()
{
    const QString name = QLocale().name();
    const int cut = name.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : name.left(cut);
}

UserDialogs* SettingsContainerWidget::dialogs() const
{
    return m_dialogs ? m_dialogs : &m_desktopDialogs;
}

void SettingsContainerWidget::setTargetLayout(QBoxLayout* layout)
{
    m_targetLayout = layout;
}

void SettingsContainerWidget::setDependencyResolver(DependencyResolver* resolver)
{
    m_resolver = resolver;
}

void SettingsContainerWidget::setSensorConnection(QObject* connection)
{
    m_sensorConnection = connection;
}

bool SettingsContainerWidget::isSupported(const QByteArray& name) const
{
    return !m_resolver || m_resolver->isParameterSupported(name);
}

void SettingsContainerWidget::setSettings(const QJsonArray& settings)
{
    if (settings != m_description) {
        m_description = settings;
        clear();
        buildItems(m_targetLayout.data(), m_description, this, -1);
    }
    const Records records = m_records;
    for (const Record& record : records) {
        record->setActive(isSupported(record->name()));
    }
    refreshValues();
    TranslationSupport::setLanguage(m_language);
}

void SettingsContainerWidget::clear()
{
    clearTranslations();
    const Records records = m_records;
    for (const Record& record : records) {
        emit settingFieldRemoved(record.data());
        // Whoever still holds the record owns it from now on; as a child it would also go
        // with the page, under the holder's feet.
        record->setParent(nullptr);
    }
    m_records.clear();
    if (m_targetLayout) {
        clearLayout(m_targetLayout.data());
        m_targetLayout->update();
    }
}

void SettingsContainerWidget::clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        if (QWidget* widget = item->widget()) {
            delete widget;
        }
        delete item;
    }
}

void SettingsContainerWidget::reportInvalidBlock(const QString& text)
{
    dialogs()->critical(this, QCoreApplication::applicationName(), text);
}

void SettingsContainerWidget::buildItems(QBoxLayout* layout, const QJsonArray& items,
                                         QWidget* group, int groupIndex)
{
    for (const QJsonValue& item : items) {
        if (item.isObject()) {
            buildItem(layout, item.toObject(), group, groupIndex);
        }
    }
}

void SettingsContainerWidget::buildItem(QBoxLayout* layout, const QJsonObject& block,
                                        QWidget* group, int groupIndex)
{
    if (m_resolver && !m_resolver->checkDependencies(block)) {
        return;
    }
    const QJsonValue groupType = block.value(QStringLiteral("group_type"));
    const bool isGroup = (groupType.isString() && block.contains(QStringLiteral("items"))) ||
                         !block.contains(QStringLiteral("widget_type"));
    if (isGroup && m_nesting >= kMaxNestingDepth) {
        // Every level costs a layout pass over all the levels inside it; a page nested this
        // deep is a broken description, and building it would freeze the program.
        qCWarning(lcFramework).noquote()
            << QStringLiteral(
                   "Settings page nested deeper than %1 groups: the group \"%2\" and "
                   "what it holds are left out")
                   .arg(kMaxNestingDepth)
                   .arg(TranslationSupport::text(block, QStringLiteral("title"), m_language));
        return;
    }
    ++m_nesting;
    const auto leave = qScopeGuard([this] { --m_nesting; });
    if (groupType.isString() && block.contains(QStringLiteral("items"))) {
        if (groupType.toString().trimmed().toLower() == QLatin1String("tabs")) {
            buildTabWidget(layout, block);
        } else {
            buildGroupBox(layout, block);
        }
    } else if (block.contains(QStringLiteral("widget_type"))) {
        buildSetting(layout, block, group, groupIndex);
    } else {
        buildGroupBox(layout, block);
    }
}

void SettingsContainerWidget::buildSetting(QBoxLayout* layout, const QJsonObject& block,
                                           QWidget* group, int groupIndex)
{
    if (!block.contains(QStringLiteral("name"))) {
        reportInvalidBlock(tr("Invalid setting block found. name property missing."));
        return;
    }
    const QString nameText = block.value(QStringLiteral("name")).toString();
    if (!block.contains(QStringLiteral("widget_type"))) {
        reportInvalidBlock(
            tr("Invalid setting block name[\"%1\"]. widget_type property missing.").arg(nameText));
        return;
    }
    const QByteArray name = nameText.toLatin1();

    // Built without a parent and placed afterwards: an unchecked checkable group box disables
    // the rows it receives, and the row's own "active" state must be set before that.
    auto* field = new SettingField(nullptr, block, m_resolver);
    if (!field->isValid()) {
        delete field;
        reportInvalidBlock(
            tr("Unsupported widget_type[\"%1\"] for setting[\"%2\"]")
                .arg(block.value(QStringLiteral("widget_type")).toString(), nameText));
        return;
    }
    field->setLanguage(m_language);
    field->setEnabled(block.value(QStringLiteral("active")).toInt(1) != 0);
    const bool visible = block.value(QStringLiteral("visible")).toBool(true);
    const bool supported = isSupported(name);
    if (layout) {
        layout->addWidget(field, 0);
    } else {
        field->setParent(group);
    }

    QVariant defaultValue(0);
    if (block.contains(QStringLiteral("default_value"))) {
        defaultValue = jsonDefaultToVariant(block.value(QStringLiteral("default_value")));
    }

    auto* record = new ParameterRecord(this);
    Record shared(record);
    record->setParameter(field);
    record->setName(name);
    record->setDefaultValue(defaultValue);
    record->setOnValueChanged(block.value(QStringLiteral("onValueChanged")).toArray());
    record->setOnValueWritten(block.value(QStringLiteral("onValueWritten")).toObject());
    record->setOnFocusOut(block.value(QStringLiteral("onFocusOut")).toArray());
    record->setVisible(visible);
    record->setActive(supported);
    record->setGroup(group);
    record->setGroupIndex(groupIndex);
    record->setWriteBefore(nameList(block.value(QStringLiteral("writeBefore"))));
    record->setReadBefore(nameList(block.value(QStringLiteral("readBefore"))));

    const QPointer<ParameterRecord> guarded(record);
    connect(field, &SettingField::localValueChanged, this, [this, guarded] {
        if (guarded) {
            runValueChangedRules(guarded.data());
            emit settingFieldChanged(guarded.data());
        }
    });
    connect(field, &SettingField::remoteValueChanged, this, [this, guarded] {
        if (guarded) {
            emit settingFieldChanged(guarded.data());
        }
    });
    connect(field, &SettingField::fieldFocusOut, this, [this, guarded] {
        if (guarded) {
            runFocusOutRules(guarded.data());
        }
    });

    m_records.append(shared);
    emit settingFieldAdded(record);
}

void SettingsContainerWidget::buildGroupBox(QBoxLayout* layout, const QJsonObject& block)
{
    if (!layout) {
        return;
    }
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox_%0").arg(layout->count()));
    if (block.contains(QStringLiteral("title"))) {
        box->setTitle(translatableText(box, -1, block, QStringLiteral("title"), m_language));
    } else {
        box->setTitle(tr("No title"));
    }
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    layout->addWidget(box, 0);
    box->setCheckable(block.value(QStringLiteral("checkable")).toBool(false));
    box->setChecked(block.value(QStringLiteral("checked")).toBool(false));

    const QJsonValue items = block.value(QStringLiteral("items"));
    if (block.contains(QStringLiteral("items"))) {
        if (items.isArray()) {
            buildItems(inner, items.toArray(), box, -1);
        } else if (items.isObject()) {
            buildItem(inner, items.toObject(), box, -1);
        }
    } else if (block.value(QStringLiteral("item")).isObject()) {
        buildItem(inner, block.value(QStringLiteral("item")).toObject(), box, -1);
    }
}

void SettingsContainerWidget::buildTabWidget(QBoxLayout* layout, const QJsonObject& block)
{
    if (!layout) {
        return;
    }
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabWidget_%0").arg(layout->count()));
    layout->addWidget(tabs, 0);

    const QJsonValue direction = block.value(QStringLiteral("direction"));
    const QString side =
        direction.isString() ? direction.toString().trimmed().toLower() : QString();
    if (side == QLatin1String("left")) {
        tabs->setTabPosition(QTabWidget::West);
    } else if (side == QLatin1String("right")) {
        tabs->setTabPosition(QTabWidget::East);
    } else if (side == QLatin1String("bottom")) {
        tabs->setTabPosition(QTabWidget::South);
    }

    const QJsonValue items = block.value(QStringLiteral("items"));
    if (block.contains(QStringLiteral("items"))) {
        if (items.isArray()) {
            const QJsonArray tabBlocks = items.toArray();
            for (const QJsonValue& tab : tabBlocks) {
                if (tab.isObject()) {
                    buildTab(tabs, tab.toObject());
                }
            }
        } else if (items.isObject()) {
            buildTab(tabs, items.toObject());
        }
    } else if (block.value(QStringLiteral("item")).isObject()) {
        buildTab(tabs, block.value(QStringLiteral("item")).toObject());
    }
}

void SettingsContainerWidget::buildTab(QTabWidget* tabs, const QJsonObject& block)
{
    auto* page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    const int index = tabs->addTab(page, tr("No title"));
    if (block.contains(QStringLiteral("title"))) {
        tabs->setTabText(index,
                         translatableText(tabs, index, block, QStringLiteral("title"), m_language));
    }
    if (block.value(QStringLiteral("checkable")).toBool(false)) {
        auto* check = new QCheckBox(tabs);
        check->setChecked(block.value(QStringLiteral("checked")).toBool(false));
        tabs->tabBar()->setTabButton(index, QTabBar::LeftSide, check);
        const QPointer<QTabWidget> guardedTabs(tabs);
        connect(check, &QCheckBox::toggled, tabs, [guardedTabs, index](bool on) {
            if (!guardedTabs) {
                return;
            }
            guardedTabs->setTabEnabled(index, on);
            if (on) {
                guardedTabs->setCurrentIndex(index);
            }
        });
        tabs->setTabEnabled(index, check->isChecked());
    }

    const QJsonValue items = block.value(QStringLiteral("items"));
    if (items.isArray()) {
        buildItems(pageLayout, items.toArray(), tabs, index);
        pageLayout->addStretch(1);
    } else if (items.isObject()) {
        buildItem(pageLayout, items.toObject(), tabs, index);
    }
}

void SettingsContainerWidget::forEach(std::function<void(ParameterRecord*)> function) const
{
    const Records records = m_records;
    for (const Record& record : records) {
        function(record.data());
    }
}

ParameterRecord* SettingsContainerWidget::find(
    std::function<bool(ParameterRecord*)> predicate) const
{
    for (const Record& record : m_records) {
        if (predicate(record.data())) {
            return record.data();
        }
    }
    return nullptr;
}

bool SettingsContainerWidget::any(std::function<bool(ParameterRecord*)> predicate) const
{
    return find(std::move(predicate)) != nullptr;
}

void SettingsContainerWidget::setLanguage(const QString& language)
{
    if (language == m_language) {
        return;
    }
    m_language = language;
    const Records records = m_records;
    for (const Record& record : records) {
        if (SettingField* field = record->parameter()) {
            field->setLanguage(language);
        }
    }
    TranslationSupport::setLanguage(language);
}

void SettingsContainerWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setLanguage(localeLanguage());
    }
}
