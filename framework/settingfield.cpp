#include "framework/settingfield.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QSequentialAnimationGroup>

#include "framework/createwidgetmanager.h"
#include "framework/editorvaluefromjson.h"
#include "framework/elidedlabel.h"
#include "framework/fieldrowlayout.h"
#include "framework/frameworkresources.h"
#include "framework/lazyiconengine.h"
#include "framework/rangelimits.h"
#include "framework/translationsupport.h"
#include "framework/widgetmanager.h"

namespace {

const QString kEnglish = QStringLiteral("en");
const QSize kButtonIconSize(16, 16);

// Editors whose values are digit texts: a default such as "010" or 36 zeros is an address
// or a name, not a number, and must reach the editor as written.
bool keepsTextDefault(const QString& type)
{
    return type == QLatin1String("ipaddress") || type == QLatin1String("slavesetting") ||
           type == QLatin1String("textbox");
}

}  // namespace

SettingField::SettingField(QWidget* parent, const QJsonObject& block, DependencyResolver* resolver)
    : QWidget(parent)
    , m_dirtyColor(Qt::yellow)
{
    initFrameworkResources();
    auto* resetButton = new QToolButton(this);
    auto* defaultButton = new QToolButton(this);
    m_resetButton = resetButton;
    m_defaultButton = defaultButton;

    auto* rowLayout = new FieldRowLayout(this);
    rowLayout->setContentsMargins(2, 2, 2, 2);
    rowLayout->setSpacing(5);

    // A title that does not fit beside a wide editor moves above it; one too long even for
    // the row's whole width is cut, so that a narrow panel still shows the editor and both
    // buttons of the row.
    m_titleLabel =
        new ElidedLabel(TranslationSupport::text(block, QStringLiteral("title"), kEnglish), this);
    m_titleLabel->setObjectName(QStringLiteral("title_label"));
    rowLayout->setTitle(m_titleLabel);
    connect(this, &SettingField::languageChanged, m_titleLabel.data(),
            [label = m_titleLabel.data(), block](const QString& language) {
                label->setText(TranslationSupport::text(block, QStringLiteral("title"), language));
            });

    const QString type = block.value(QStringLiteral("widget_type")).toString().toLower();
    m_manager = createWidgetManager(type, this, resolver);
    if (!m_manager) {
        return;
    }
    m_valid = true;
    // Only a row with an editor has a body: the editor, its explanation and the buttons.
    auto* mainLayout = new QHBoxLayout;
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(5);
    rowLayout->setBody(mainLayout);
    m_body = mainLayout;

    connect(m_manager, &WidgetManager::localValueChanged, this, &SettingField::followValues);
    connect(m_manager, &WidgetManager::remoteValueChanged, this, &SettingField::followValues);
    connect(m_manager, &WidgetManager::localValueChanged, this, &SettingField::localValueChanged);
    connect(m_manager, &WidgetManager::remoteValueChanged, this, &SettingField::remoteValueChanged);
    connect(m_manager, &WidgetManager::widgetFocusOut, this, &SettingField::fieldFocusOut);

    if (QWidget* editor = m_manager->widget()) {
        mainLayout->addWidget(editor, 1);
        m_titleLabel->setBuddy(editor);
        filterInputOf(editor);
    }

    if (block.contains(QStringLiteral("explanation"))) {
        m_explanationLabel = new QLabel(
            TranslationSupport::text(block, QStringLiteral("explanation"), kEnglish), this);
        m_explanationLabel->setObjectName(QStringLiteral("explanation_label"));
        mainLayout->addWidget(m_explanationLabel, 0);
        connect(this, &SettingField::languageChanged, m_explanationLabel.data(),
                [label = m_explanationLabel.data(), block](const QString& language) {
                    label->setText(
                        TranslationSupport::text(block, QStringLiteral("explanation"), language));
                });
    }

    if (block.contains(QStringLiteral("visible"))) {
        setVisible(block.value(QStringLiteral("visible")).toBool(false));
    }

    auto* buttonLayout = new QHBoxLayout;
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(1);
    mainLayout->addLayout(buttonLayout, 0);

    buttonLayout->addWidget(resetButton);
    resetButton->setObjectName(QStringLiteral("reset_button"));
    resetButton->setIcon(LazyIconEngine::icon(QStringLiteral(":/SettingFieldWidget/back.png")));
    resetButton->setIconSize(kButtonIconSize);
    resetButton->setAutoRaise(true);
    resetButton->setToolTip(tr("Reset"));
    connect(this, &SettingField::languageChanged, resetButton,
            [resetButton] { resetButton->setToolTip(tr("Reset")); });
    connect(resetButton, &QToolButton::clicked, this, &SettingField::reset);

    const QVariant defaultValue = readDefaultValue(block, type);

    buttonLayout->addWidget(defaultButton);
    defaultButton->setObjectName(QStringLiteral("default_button"));
    defaultButton->setIcon(
        LazyIconEngine::icon(QStringLiteral(":/SettingFieldWidget/default.png")));
    defaultButton->setIconSize(kButtonIconSize);
    defaultButton->setAutoRaise(true);
    defaultButton->setToolTip(tr("Default"));
    connect(this, &SettingField::languageChanged, defaultButton,
            [defaultButton] { defaultButton->setToolTip(tr("Default")); });
    connect(defaultButton, &QToolButton::clicked, m_manager, &WidgetManager::setDefault);

    connect(m_manager, &WidgetManager::localValueChanged, defaultButton,
            [this, defaultButton](const QVariant& value) {
                defaultButton->setEnabled(value != m_manager->defaultValue());
            });

    const QJsonValue values = block.value(QStringLiteral("values"));
    if (values.isArray()) {
        m_manager->configure(values.toArray(), defaultValue);
    } else if (values.isObject()) {
        m_manager->configure(values.toObject(), defaultValue);
    }
}

QVariant SettingField::readDefaultValue(const QJsonObject& block, const QString& type) const
{
    if (!block.contains(QStringLiteral("default_value"))) {
        return 0;
    }
    const QJsonValue value = block.value(QStringLiteral("default_value"));
    if (value.isString() && keepsTextDefault(type)) {
        return value.toString();
    }
    return editorValueFromJson(value);
}

void SettingField::filterInputOf(QWidget* editor)
{
    // Composite editors hold their spin boxes and combo boxes inside a container; each of
    // them would take the wheel, or a stray shortcut key, for itself.
    editor->installEventFilter(this);
    const QList<QWidget*> children = editor->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (qobject_cast<QAbstractSpinBox*>(child) || qobject_cast<QComboBox*>(child) ||
            qobject_cast<QAbstractSlider*>(child) || qobject_cast<QLineEdit*>(child) ||
            qobject_cast<QAbstractButton*>(child)) {
            child->installEventFilter(this);
        }
    }
}

QVariant SettingField::localValue() const
{
    return m_manager ? m_manager->localValue() : QVariant();
}

QVariant SettingField::remoteValue() const
{
    return m_manager ? m_manager->remoteValue() : QVariant();
}

bool SettingField::isModified() const
{
    return m_manager && !m_held && m_manager->isModified();
}

QString SettingField::localText() const
{
    return m_manager ? m_manager->localText() : QString();
}

QString SettingField::remoteText() const
{
    return m_manager ? m_manager->remoteText() : QString();
}

QString SettingField::title() const
{
    return m_titleLabel ? m_titleLabel->text() : QString();
}

QColor SettingField::backgroundColor() const
{
    return m_background.isValid() ? m_background : palette().color(QPalette::Window);
}

void SettingField::setDirtyColor(QColor dirtyColor)
{
    if (dirtyColor == m_dirtyColor) {
        return;
    }
    m_dirtyColor = dirtyColor;
    emit dirtyColorChanged(m_dirtyColor);
    // At once: a field built modified and then told to show no changes (an area's parameters)
    // kept the old colour until its value next changed, marking a value that had not.
    if (m_manager) {
        applyEditorLock();
        updateModifiedState();
    }
}

// Painted rather than put into the palette: the editors would inherit its window colour, from
// which the style draws their frames and check boxes, and a transparent row would show them
// without any.
void SettingField::setBackgroundColor(QColor color)
{
    if (backgroundColor() == color) {
        return;
    }
    m_background = color;
    setAutoFillBackground(color != QColor(Qt::transparent));
    update();
    emit backgroundColorChanged(color);
}

void SettingField::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_background.isValid() && m_background.alpha() > 0) {
        QPainter(this).fillRect(rect(), m_background);
    }
}

void SettingField::updateModifiedState()
{
    const bool modified = isModified();
    const QColor target = modified ? m_dirtyColor : QColor(Qt::transparent);
    if (backgroundColor() != target) {
        setBackgroundColor(target);
    }
    if (m_resetButton) {
        m_resetButton->setEnabled(modified);
    }
}

void SettingField::reset()
{
    if (m_manager) {
        const QScopedValueRollback<bool> resetting(m_following, true);
        m_manager->reset();
        decideHeld();
    }
}

void SettingField::decideHeld()
{
    const QVariant remote = m_manager->remoteValue();
    m_held = remote.isValid() && (!m_manager->canEdit(remote) || m_manager->localValue() != remote);
    applyEditorLock();
    // Taken after the lock, which may show a held number in place of the editor's own value.
    m_heldRemote = remote;
    m_heldShown = m_manager->localValue();
    updateModifiedState();
}

void SettingField::followValues()
{
    if (m_following) {
        return;
    }
    if (m_held && m_manager->remoteValue() != m_heldRemote) {
        // What the editor made of the sensor's earlier value was never the user's: it shows the
        // sensor's new value, held again only when the editor cannot show that one either.
        const QScopedValueRollback<bool> following(m_following, true);
        m_manager->setLocalValue(m_manager->remoteValue());
        decideHeld();
        return;
    }
    if (m_held && m_manager->localValue() != m_heldShown) {
        // A value put in from elsewhere (a project, say) is the user's, written like any other.
        m_held = false;
    }
    applyEditorLock();
    updateModifiedState();
}

void SettingField::setUnreadable(bool unreadable)
{
    if (unreadable == m_unreadable) {
        return;
    }
    m_unreadable = unreadable;
    applyEditorLock();
}

void SettingField::applyEditorLock()
{
    QWidget* editor = m_manager ? m_manager->widget() : nullptr;
    if (!editor) {
        return;
    }
    // A text box shows any text and makes itself read-only and says why; other editors are
    // locked here, and their tool tip gives the sensor's value. Every editor shows a value it
    // cannot take as it is (the slider, which has no text, beside itself), never a bound.
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    const bool showsItself = lineEdit && !m_manager->canEdit(m_manager->remoteValue()) &&
                             m_manager->localValue() == m_manager->remoteValue();
    // A number as the sensor sent it: an editor's own text of it may be bound to its range.
    const QVariant remoteValue = m_manager->remoteValue();
    const bool number = remoteValue.type() == QVariant::ULongLong ||
                        remoteValue.type() == QVariant::LongLong ||
                        remoteValue.type() == QVariant::Int || remoteValue.type() == QVariant::UInt;
    const QString remote = number || m_manager->remoteText().isEmpty() ? valueText(remoteValue)
                                                                       : m_manager->remoteText();
    if (m_unreadable) {
        editor->setEnabled(false);
        editor->setToolTip(tr("The sensor did not give this setting: it is not written."));
    } else if (m_held && !showsItself) {
        editor->setEnabled(false);
        editor->setToolTip(tr("The sensor holds %1, beyond what this editor offers: it is kept "
                              "as read and not written back.")
                               .arg(remote));
    } else {
        editor->setEnabled(true);
        // A changed value tells what the sensor holds; a field that shows no mark of a change
        // (an area's parameters) has no sensor's value to tell of.
        const bool ownTip = showsItself || (lineEdit && lineEdit->isReadOnly());
        if (!ownTip) {
            QString tip;
            if (isModified() && m_dirtyColor.alpha() > 0) {
                tip = tr("The sensor holds %1.").arg(remote);
            }
            const QVariant local = m_manager->localValue();
            if (local.isValid() && !m_manager->canEdit(local)) {
                const QString kept = tr("%1 lies beyond what this editor offers: it is kept as it "
                                        "is until you choose another value.")
                                         .arg(m_manager->localText());
                tip = tip.isEmpty() ? kept : tip + QLatin1Char('\n') + kept;
            }
            editor->setToolTip(tip);
        }
    }
    showUnshownValue();
}

void SettingField::showUnshownValue()
{
    const QString text = m_manager->unshownValueText();
    if (text.isEmpty() && !m_unshownLabel) {
        return;
    }
    if (!m_unshownLabel) {
        // Beside the editor, before the explanation and the buttons.
        m_unshownLabel = new QLabel(this);
        m_unshownLabel->setObjectName(QStringLiteral("unshown_value_label"));
        if (m_body) {
            m_body->insertWidget(1, m_unshownLabel);
        }
    }
    m_unshownLabel->setText(text);
    m_unshownLabel->setToolTip(m_manager->widget() ? m_manager->widget()->toolTip() : QString());
    m_unshownLabel->setEnabled(m_manager->widget() && m_manager->widget()->isEnabled());
    m_unshownLabel->setVisible(!text.isEmpty());
}

void SettingField::clean()
{
    if (m_manager) {
        m_manager->clean();
    }
}

void SettingField::setRemoteValue(QVariant localValue)
{
    if (m_manager) {
        m_manager->setRemoteValue(localValue);
    }
}

void SettingField::setLocalValue(QVariant localValue)
{
    if (!m_manager) {
        return;
    }
    // A value put in from elsewhere (a project, the defaults) is the user's, also one the held
    // editor showed already, which changes nothing the editor reports; only the sensor's own
    // value stays held.
    const bool taken = m_held && localValue != m_manager->remoteValue();
    if (taken) {
        m_held = false;
    }
    m_manager->setLocalValue(localValue);
    if (taken) {
        applyEditorLock();
        updateModifiedState();
    }
}

void SettingField::setRuleValue(QVariant value)
{
    if (m_manager) {
        setLocalValue(m_manager->nearestEditable(value));
    }
}

void SettingField::reInitialize()
{
    if (m_manager) {
        m_manager->reInitialize();
    }
}

void SettingField::setLanguage(QString language)
{
    emit languageChanged(language);
    if (m_manager) {
        m_manager->setLanguage(language);
    }
}

void SettingField::highlight(QColor color, int duration)
{
    const QColor original = backgroundColor();
    auto* group = new QSequentialAnimationGroup(this);
    auto* there = new QPropertyAnimation(this, "backgroundColor", group);
    there->setStartValue(original);
    there->setEndValue(color);
    there->setDuration(duration);
    auto* back = new QPropertyAnimation(this, "backgroundColor", group);
    back->setStartValue(color);
    back->setEndValue(original);
    back->setDuration(duration);
    group->setLoopCount(1);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void SettingField::hideResetButton()
{
    setResetButtonVisible(false);
}

void SettingField::showResetButton()
{
    setResetButtonVisible(true);
}

void SettingField::setResetButtonVisible(bool state)
{
    if (m_resetButton) {
        m_resetButton->setVisible(state);
    }
}

void SettingField::setDefaultButtonVisible(bool state)
{
    if (m_defaultButton) {
        m_defaultButton->setVisible(state);
    }
}

void SettingField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        const QString name = QLocale().name();
        const int cut = name.lastIndexOf(QLatin1Char('_'));
        setLanguage(cut < 0 ? QString() : name.left(cut));
    }
}

bool SettingField::isStrayShortcut(QObject* watched, const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::NoModifier) {
        return false;
    }
    // A text keeps the editing keys of its own: copy, paste, undo and the like.
    if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)) {
        static const QKeySequence::StandardKey editing[] = {QKeySequence::Copy,
                                                            QKeySequence::Cut,
                                                            QKeySequence::Paste,
                                                            QKeySequence::Undo,
                                                            QKeySequence::Redo,
                                                            QKeySequence::SelectAll,
                                                            QKeySequence::DeleteStartOfWord,
                                                            QKeySequence::DeleteEndOfWord,
                                                            QKeySequence::MoveToNextWord,
                                                            QKeySequence::MoveToPreviousWord,
                                                            QKeySequence::SelectNextWord,
                                                            QKeySequence::SelectPreviousWord,
                                                            QKeySequence::MoveToStartOfLine,
                                                            QKeySequence::MoveToEndOfLine};
        for (const QKeySequence::StandardKey key : editing) {
            if (event->matches(key)) {
                return false;
            }
        }
    }
    return true;
}

bool SettingField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        isStrayShortcut(watched, static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    // The wheel scrolls the page; a value changes only by a deliberate edit.
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
