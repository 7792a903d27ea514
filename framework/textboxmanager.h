#ifndef TEXTBOXMANAGER_H
#define TEXTBOXMANAGER_H

#include <QPointer>

#include "framework/lineeditmanager.h"
#include "framework/widgetmanager.h"

/// The "textbox" adapter: one line of ASCII letters and digits, with an optional maximum
/// length; reports the loss of the keyboard focus.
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

private:
    void filterEdit(const QString& edited);

    QPointer<LineEditManager> m_editor;
};

#endif
