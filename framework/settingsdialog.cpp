#include "framework/settingsdialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSpacerItem>
#include <algorithm>

#include "framework/buttonroom.h"
#include "framework/frameworklogging.h"
#include "framework/frameworkresources.h"
#include "framework/functionexecutionsupport.h"
#include "framework/scriptvalue.h"
#include "framework/settingfield.h"
#include "framework/settingscontent.h"
#include "sensor/qzelconnection.h"
#include "ui_settingsdialog.h"

namespace {

const QColor kHighlightColor = QColor(Qt::yellow).lighter(160);
constexpr int kHighlightDuration = 250;

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(new Ui::SettingsDialog)
    , m_page(new SettingsContainerWidget(nullptr))
    , m_scriptRuntime(new ScriptRuntime(this))
{
    initFrameworkResources();
    m_form->setupUi(this);
    keepCommandTextsWhole();
    // The page keeps the panel's width and scrolls up and down; where the panel is narrower
    // than the page, the panel's own place scrolls it sideways as a whole.
    m_form->scrollArea->setScrollDirections(Qt::Vertical);
    m_page->setDependencyResolver(this);
    m_page->setTargetLayout(m_form->parametersLayout);
    m_page->registerObject(m_scriptRuntime.data(), QStringLiteral("runtime"));

    // A click on a command takes the focus from the field being typed in, as a click on the
    // fields' page does: the field's leaving rule speaks before the command acts on its value.
    m_form->commandRow->setFocusPolicy(Qt::ClickFocus);
    connect(m_form->readButton, &QToolButton::clicked, this, &SettingsDialog::readButtonClicked);
    connect(m_form->writeButton, &QToolButton::clicked, this, &SettingsDialog::writeButtonClicked);
    connect(m_form->resetButton, &QToolButton::clicked, this, &SettingsDialog::resetAll);
    connect(m_form->defaultButton, &QToolButton::clicked, this,
            &SettingsDialog::setLocalValuesToDefault);
    connect(m_page.data(), &SettingsContainerWidget::settingFieldChanged, this,
            &SettingsDialog::onSettingChanged);

    m_form->writeButton->setEnabled(false);
    m_form->resetButton->setEnabled(false);
    m_form->defaultButton->setEnabled(false);
    m_form->readButton->setEnabled(false);
}

SettingsDialog::~SettingsDialog()
{
    delete m_form;
    m_form = nullptr;
    // The page has no parent: its rows live in this panel's scroll area, it keeps the records.
    delete m_page.data();
}

QString SettingsDialog::title() const
{
    return tr("Sensor Settings");
}

QWidget* SettingsDialog::commands() const
{
    return m_form->commandRow;
}

PanelScrollArea* SettingsDialog::fieldsArea() const
{
    return m_form->scrollArea;
}

void SettingsDialog::setDialogs(UserDialogs* dialogs)
{
    SkarnelPlugin::setDialogs(dialogs);
    if (m_page) {
        m_page->setDialogs(dialogs);
    }
}

void SettingsDialog::changeEvent(QEvent* event)
{
    SkarnelPlugin::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_form) {
        m_form->retranslateUi(this);
        keepCommandTextsWhole();
    }
}

void SettingsDialog::keepCommandTextsWhole()
{
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_form->writeButton),
                                    static_cast<QAbstractButton*>(m_form->resetButton),
                                    static_cast<QAbstractButton*>(m_form->defaultButton),
                                    static_cast<QAbstractButton*>(m_form->readButton)}) {
        keepButtonTextWhole(button);
    }
}

void SettingsDialog::onSettingChanged(ParameterRecord* record)
{
    const auto differsFromRemote = [](ParameterRecord* r) {
        return r->localValue() != r->remoteValue();
    };
    const auto differsFromDefault = [](ParameterRecord* r) {
        return r->localValue() != r->defaultValue();
    };
    m_form->resetButton->setEnabled(m_page->any(differsFromRemote));
    emit settingsChanged();
    m_form->defaultButton->setEnabled(m_page->any(differsFromDefault));
    emit parameterChanged(record->name(), record->localValue());
}

bool SettingsDialog::isConnected() const
{
    return device && device->isConnected();
}

void SettingsDialog::updateSensorButtons()
{
    const bool connected = isConnected();
    m_form->readButton->setEnabled(connected);
    m_form->writeButton->setEnabled(connected);
}

void SettingsDialog::setSensor(AreaSensor* sensor)
{
    if (device) {
        disconnect(device.data(), nullptr, this, nullptr);
    }
    if (m_scriptRuntime) {
        m_scriptRuntime->setSensor(sensor);
    }
    SkarnelPlugin::setSensor(sensor);
    // What another sensor sent says nothing of this one.
    m_readFields.clear();
    m_unreadable.clear();
    if (!sensor) {
        return;
    }
    connect(
        sensor, &AreaSensor::connected, this,
        [this] {
            updateSensorButtons();
            if (device) {
                m_page->setSensorConnection(device->connection());
            }
        },
        Qt::UniqueConnection);
    connect(
        sensor, &AreaSensor::disconnected, this,
        [this] {
            m_form->readButton->setEnabled(false);
            m_form->writeButton->setEnabled(false);
        },
        Qt::UniqueConnection);
    connect(sensor, &AreaSensor::parametersChanged, this, &SettingsDialog::sensorParametersChanged);
    updateSensorButtons();
    m_page->setSensorConnection(sensor->connection());
}

void SettingsDialog::setModel(const QJsonArray& description)
{
    if (m_writing) {
        return;
    }
    const QString text = content();
    m_page->setSettings(description);
    // Re-applying the same page rebuilds nothing; one stretch below the rows is enough.
    QVBoxLayout* layout = m_form->parametersLayout;
    const int count = layout->count();
    if (count == 0 || !layout->itemAt(count - 1)->spacerItem()) {
        layout->addStretch();
    }
    setContent(text, QStringList());
}

void SettingsDialog::sensorParametersChanged()
{
    m_page->updateDependencies();
}

void SettingsDialog::refreshValues()
{
    m_page->refreshValues();
}

void SettingsDialog::setPreviewMode(bool mode)
{
    if (mode == m_previewMode) {
        return;
    }
    m_previewMode = mode;
    m_form->readButton->setVisible(!mode);
    m_form->writeButton->setVisible(!mode);
    emit previewModeChanged(mode);
}

void SettingsDialog::highlightSetting(QString name)
{
    const QByteArray key = name.toLatin1();
    m_page->forEach([&key](ParameterRecord* record) {
        if (record->name() == key && record->parameter()) {
            record->parameter()->highlight(kHighlightColor, kHighlightDuration);
        }
    });
}

ParameterRecord* SettingsDialog::recordNamed(const QByteArray& name) const
{
    return m_page->find([&name](ParameterRecord* record) { return record->name() == name; });
}

void SettingsDialog::setAllValuesToDefault()
{
    m_page->forEach([](ParameterRecord* record) {
        record->setRemoteValue(record->defaultValue());
        record->setLocalValue(record->defaultValue());
    });
}

void SettingsDialog::setLocalValuesToDefault()
{
    m_page->forEach([](ParameterRecord* record) { record->setLocalValue(record->defaultValue()); });
}

void SettingsDialog::resetAll()
{
    m_page->forEach([](ParameterRecord* record) { record->reset(); });
}

void SettingsDialog::cleanAll()
{
    m_page->forEach([](ParameterRecord* record) { record->clean(); });
}

bool SettingsDialog::isModified() const
{
    return m_page->any(
        [](ParameterRecord* record) { return record->active() && record->different(); });
}

QVariant SettingsDialog::parameterValue(const QByteArray& name) const
{
    ParameterRecord* record = recordNamed(name);
    return record ? record->localValue() : QVariant();
}

int SettingsDialog::settingCount() const
{
    return m_page->records().size();
}

QString SettingsDialog::settingTitle(int index) const
{
    const SettingsContainerWidget::Records records = m_page->records();
    if (index < 0 || index >= records.size() || !records.at(index)->parameter()) {
        return QString();
    }
    return records.at(index)->parameter()->title();
}

QString SettingsDialog::settingText(int index) const
{
    const SettingsContainerWidget::Records records = m_page->records();
    if (index < 0 || index >= records.size() || !records.at(index)->parameter()) {
        return QString();
    }
    return records.at(index)->parameter()->localText();
}

QString SettingsDialog::settingRemoteText(int index) const
{
    const SettingsContainerWidget::Records records = m_page->records();
    if (index < 0 || index >= records.size() || !records.at(index)->parameter()) {
        return QString();
    }
    return records.at(index)->parameter()->remoteText();
}

void SettingsDialog::forEachSetting(
    const std::function<void(const QByteArray& name, const QVariant& value)>& function) const
{
    m_page->forEach(
        [&function](ParameterRecord* record) { function(record->name(), record->localValue()); });
}

SettingsContainerWidget::Records SettingsDialog::recordsInWriteOrder() const
{
    return m_page->writeOrder();
}

QVariant SettingsDialog::savedValue(ParameterRecord* record) const
{
    // A held setting keeps the sensor's value: what its editor makes of it is no one's, and
    // read back as the project's it would be written over the sensor's.
    const SettingField* field = record->parameter();
    return field && field->isHeld() ? record->remoteValue() : record->localValue();
}

QString SettingsDialog::content() const
{
    QStringList lines;
    m_page->forEach([this, &lines](ParameterRecord* record) {
        const QVariant value = savedValue(record);
        lines.append(QStringLiteral("%1=%2").arg(QString::fromLatin1(record->name()),
                                                 settingsContentText(value)));
    });
    return lines.join(m_lineSeparator);
}

QString SettingsDialog::remoteContent() const
{
    QStringList lines;
    m_page->forEach([&lines](ParameterRecord* record) {
        const SettingField* field = record->parameter();
        const bool differs = record->active() && record->different();
        const QVariant value =
            differs || (field && field->isHeld()) ? record->remoteValue() : record->localValue();
        lines.append(QStringLiteral("%1=%2").arg(QString::fromLatin1(record->name()),
                                                 settingsContentText(value)));
    });
    return lines.join(m_lineSeparator);
}

void SettingsDialog::setContent(QString content)
{
    setContent(content, QStringList());
}

void SettingsDialog::setContent(const QString& content, const QStringList& exceptions)
{
    setGroupedContent(groupSettingsContentLines(settingsContentLines(content)), exceptions);
}

void SettingsDialog::setGroupedContent(const SettingsContentGroups& groups,
                                       const QStringList& exceptions)
{
    // Applied in page order, so that the page's rules see the settings in the order the page
    // declares them; a name given twice keeps its lines and the last one wins. Lines of names
    // the page does not have cost nothing here, however many a file holds.
    struct Step
    {
        ParameterRecord* record;
        QVariant value;
    };
    QVector<Step> steps;
    // A name shared by two records sets the first of them, once for each record.
    QHash<QByteArray, ParameterRecord*> first;
    const QSet<QString> watched = m_page->watchedNames();
    m_page->forEach([&](ParameterRecord* record) {
        const auto group = groups.constFind(record->name());
        if (group == groups.constEnd()) {
            return;
        }
        ParameterRecord* target = first.value(record->name(), record);
        first.insert(record->name(), target);
        // Every line is read as the kind of value the setting has before the text: read with
        // the value an earlier line left (a word a list editor keeps as it is), "012" became
        // that text where on its own it is the number 12, and the project saved another value
        // than it had opened.
        const QVariant sample = target->localValue();
        // Each change of a watched setting sets off the rules that watch it, and what they do
        // may depend on the values in between (a message for each, a value kept from one).
        const QVector<const SettingsContentLine*> lines =
            watched.contains(QString::fromLatin1(record->name()))
                ? changingLines(*group, exceptions, sample, target->name())
                : lastLines(*group, exceptions, sample);
        for (const SettingsContentLine* entry : lines) {
            steps.append({target, settingsContentValue(entry->text, sample)});
        }
    });
    for (const Step& step : qAsConst(steps)) {
        step.record->setLocalValue(step.value);
    }
}

QVector<const SettingsContentLine*> SettingsDialog::lastLines(
    const QVector<SettingsContentLine>& group, const QStringList& exceptions,
    const QVariant& sample)
{
    // No rule sees a setting that none watches change, so its lines in between cannot matter:
    // the last line that gives a value ends it as all of them would. A file of many thousand
    // lines of one setting then costs two changes. The last line before it that gives another
    // value is applied first: it lets go of a sensor's value that the editor held, as the lines
    // in between would have.
    const SettingsContentLine* last = nullptr;
    QVariant lastValue;
    for (auto entry = group.crbegin(); entry != group.crend(); ++entry) {
        if (exceptions.contains(entry->key)) {
            continue;
        }
        if (last && entry->text == last->text) {
            continue;
        }
        const QVariant value = settingsContentValue(entry->text, sample);
        if (!value.isValid()) {
            continue;
        }
        if (!last) {
            last = &*entry;
            lastValue = value;
        } else if (value != lastValue) {
            return {&*entry, last};
        }
    }
    if (!last) {
        return {};
    }
    return {last};
}

QVector<const SettingsContentLine*> SettingsDialog::changingLines(
    const QVector<SettingsContentLine>& group, const QStringList& exceptions,
    const QVariant& sample, const QByteArray& name)
{
    // A line that gives the value of the line before it changes nothing and runs no rule, so it
    // is passed over. Of the changes that are left, only the last ones are applied: the last
    // line still wins, and the rules see the values the setting ends with, but a file that
    // repeats a setting many thousand times cannot hold the window for as many rule runs (and
    // message boxes).
    QVector<const SettingsContentLine*> taken;
    // The line after the one looked at, in the order of the text, and its value.
    const SettingsContentLine* next = nullptr;
    QVariant nextValue;
    int dropped = 0;
    for (auto entry = group.crbegin(); entry != group.crend(); ++entry) {
        if (exceptions.contains(entry->key)) {
            continue;
        }
        if (next && entry->text == next->text) {
            continue;
        }
        const QVariant value = settingsContentValue(entry->text, sample);
        if (!value.isValid() || (next && value == nextValue)) {
            continue;
        }
        next = &*entry;
        nextValue = value;
        if (taken.size() == kMaxWatchedChanges) {
            ++dropped;
        } else {
            taken.append(next);
        }
    }
    if (dropped > 0) {
        qCWarning(lcFramework).noquote()
            << QStringLiteral(
                   "The setting %1 changes its value %2 times in one text; only the "
                   "last %3 changes were applied")
                   .arg(QString::fromLatin1(name))
                   .arg(dropped + kMaxWatchedChanges)
                   .arg(kMaxWatchedChanges);
    }
    std::reverse(taken.begin(), taken.end());
    return taken;
}

void SettingsDialog::setRemoteContent(QString content)
{
    const QStringList lines = settingsContentLines(content);
    for (const QString& line : lines) {
        SettingsContentLine entry;
        if (!splitSettingsContentLine(line, &entry)) {
            continue;
        }
        QVariant value;
        if (ParameterRecord* record = contentTarget(entry, &value)) {
            record->setRemoteValue(value);
        }
    }
}

ParameterRecord* SettingsDialog::contentTarget(const SettingsContentLine& entry,
                                               QVariant* value) const
{
    ParameterRecord* record = recordNamed(entry.key.toLatin1());
    if (!record) {
        return nullptr;
    }
    // The editor's value tells the kind of value (text, number, pair), also for a remote
    // value that is not set yet.
    *value = settingsContentValue(entry.text, record->localValue());
    return value->isValid() ? record : nullptr;
}

bool SettingsDialog::checkDependency(const QJsonObject& block)
{
    if (!block.value(QStringLiteral("source")).isString() ||
        !block.value(QStringLiteral("parameter")).isString()) {
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("Source or Parameter field is not present in a dependency block"));
        return true;
    }
    const QByteArray source = block.value(QStringLiteral("source")).toString().toLatin1();
    const QByteArray key = block.value(QStringLiteral("parameter")).toString().toLatin1();
    QByteArray value;
    if (device) {
        if (source == "information") {
            value = device->getInformation(false)->value(key, QByteArray());
        } else if (source == "parameters") {
            KivParameter* parameters = device->getParameters(false);
            if (parameters && parameters->keys().contains(key)) {
                value = "defined";
            }
        }
    }
    if (value.isEmpty()) {
        return block.value(QStringLiteral("default")).toBool(false);
    }
    if (!block.contains(QStringLiteral("condition"))) {
        return true;
    }
    const QJsonValue condition = block.value(QStringLiteral("condition"));
    if (condition.isString()) {
        FunctionExecutionSupport& scripts = sharedFunctionExecution();
        const ScriptValue function = scripts.evaluate(condition.toString());
        return scripts.call(function, {ScriptValue(QString::fromLatin1(value))}).toBool();
    }
    if (condition.isBool()) {
        return condition.toBool();
    }
    return true;
}

bool SettingsDialog::isParameterSupported(const QByteArray& name)
{
    if (!device) {
        return false;
    }
    KivParameter* parameters = device->getParameters(false);
    if (m_previewMode) {
        return true;
    }
    return parameters && parameters->keys().contains(name);
}

QVariant SettingsDialog::readParameterValue(const QByteArray& name)
{
    ParameterRecord* record = recordNamed(name);
    return record ? readRecordValue(record) : QVariant();
}
