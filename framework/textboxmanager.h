#ifndef TEXTBOXMANAGER_H
#define TEXTBOXMANAGER_H

#include <QPointer>

#include "framework/lineeditmanager.h"
#include "framework/widgetmanager.h"

/// The "textbox" adapter: one line whose typed characters are ASCII letters and digits, with an
/// optional maximum length; reports the loss of the keyboard focus. A value set from outside
/// (the sensor, a project) is shown exactly as given.
class TextBoxManager : public WidgetManager
{
    Q_OBJECT

public:
    TextBoxManager(QWidget* parent, DependencyResolver* resolver);
    ~TextBoxManager() override;

    /// `text` with everything but ASCII letters and digits dropped.
    static QString acceptedCharacters(const QString& text);

    QWidget* widget() const override;
    /// Reads "max_length", then shows the default text.
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    QString localText() const override;
    QString remoteText() const override;
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }
    /// False for a text longer than the configured maximum length.
    bool canEdit(const QVariant& value) const override;

private:
    void filterEdit(const QString& edited);
    /// Reports the text the editor shows whenever it changed.
    void followShownText();
    /// Lifts the maximum length for a longer text and makes the editor read-only meanwhile.
    void holdOverlongText(const QString& text);
    /// Tells at the box which characters of an edit it did not take.
    void showRefused(const QString& inserted);

    QPointer<LineEditManager> m_editor;
    /// The maximum length the page description gives; the editor's own may be lifted above it.
    int m_maxLength = 32767;
    /// The editor's text before the current edit, which the filter compares the edit with; also
    /// the value last reported.
    QString m_shownText;
};

#endif
