#ifndef SETTINGFIELD_H
#define SETTINGFIELD_H

#include <QColor>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

class DependencyResolver;
class WidgetManager;

/// One row of a settings page: title, editor, explanation, Reset and Default. The background
/// takes the dirty colour while the local value differs from the sensor's.
class SettingField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor dirtyColor READ dirtyColor WRITE setDirtyColor NOTIFY dirtyColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                   backgroundColorChanged)

public:
    /// Builds the row from a setting block; `resolver` may be null.
    SettingField(QWidget* parent, const QJsonObject& block, DependencyResolver* resolver);

    /// The block's "widget_type" has an editor.
    bool isValid() const { return m_valid; }
    WidgetManager* manager() const { return m_manager; }

    QVariant localValue() const;
    QVariant remoteValue() const;
    /// Local and remote value differ, and the value is one the editor could show and edit.
    bool isModified() const;
    /// The sensor's value is one the editor cannot show and edit: it is kept as read, the
    /// editor is read-only, and the value is never written.
    bool isHeld() const { return m_held; }
    /// Marks the setting as one the sensor did not give: read-only, with a tool tip saying so.
    void setUnreadable(bool unreadable);
    QString localText() const;
    QString remoteText() const;
    QString title() const;

    QColor dirtyColor() const { return m_dirtyColor; }
    QColor backgroundColor() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void languageChanged(QString language);
    void dirtyColorChanged(QColor dirtyColor);
    void localValueChanged(QVariant localValue);
    void remoteValueChanged(QVariant localValue);
    void backgroundColorChanged(QColor backgroundColor);
    void fieldFocusOut();

public slots:
    void setDirtyColor(QColor dirtyColor);
    void setBackgroundColor(QColor color);
    void reset();
    void clean();
    void setRemoteValue(QVariant localValue);
    void setLocalValue(QVariant localValue);
    /// A value that a page rule computed: the nearest one the editor offers.
    void setRuleValue(QVariant value);
    void setLanguage(QString language);
    /// Flashes the background to `color` and back, `duration` milliseconds each way.
    void highlight(QColor color, int duration);
    void hideResetButton();
    void showResetButton();
    void setResetButtonVisible(bool state);
    void setDefaultButtonVisible(bool state);
    void reInitialize();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateModifiedState();
    /// After a reset: holds the value when the editor did not take it exactly.
    void decideHeld();
    /// On every local and remote value: a held field follows a new sensor's value, a value put
    /// in from elsewhere makes it the user's again; the marks and tool tips follow both.
    void followValues();
    void applyEditorLock();
    /// Shows beside the editor a value it has no text for (a slider's value beyond its range).
    void showUnshownValue();
    /// Modified keys that reach an editor when no shortcut took them (a disabled action's,
    /// say) must not act on it as typing: a combo box would search its items with them.
    static bool isStrayShortcut(QObject* watched, const QKeyEvent* event);
    QVariant readDefaultValue(const QJsonObject& block, const QString& type) const;
    void filterInputOf(QWidget* editor);

    WidgetManager* m_manager = nullptr;
    QColor m_dirtyColor;
    /// Painted behind the row; invalid until first set, when the palette's colour shows.
    QColor m_background;
    bool m_valid = false;
    bool m_held = false;
    bool m_unreadable = false;
    /// The sensor's value the field was held for, and what the editor showed of it then.
    QVariant m_heldRemote;
    QVariant m_heldShown;
    bool m_following = false;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_explanationLabel;
    /// Made when first needed.
    QPointer<QLabel> m_unshownLabel;
    QPointer<QHBoxLayout> m_body;
    QPointer<QToolButton> m_resetButton;
    QPointer<QToolButton> m_defaultButton;
};

#endif
