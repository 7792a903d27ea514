#include "framework/textboxmanager.h"

#include <QtGlobal>

namespace {

// QLineEdit's own upper bound of its maximum length.
constexpr int kLongestText = 32767;

}  // namespace

TextBoxManager::TextBoxManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_editor(new LineEditManager)
{
    connect(m_editor.data(), &QLineEdit::textEdited, this, &TextBoxManager::filterEdit);
    connect(m_editor.data(), &QLineEdit::textChanged, this,
            [this](const QString& text) { emit localValueChanged(text); });
    connect(m_editor.data(), &LineEditManager::focusOut, this, &WidgetManager::widgetFocusOut);
}

TextBoxManager::~TextBoxManager()
{
    if (m_editor) {
        m_editor->deleteLater();
    }
}

QString TextBoxManager::acceptedCharacters(const QString& text)
{
    QString accepted;
    accepted.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            accepted.append(c);
        }
    }
    return accepted;
}

void TextBoxManager::filterEdit(const QString& edited)
{
    const QString filtered = acceptedCharacters(edited);
    const int position = m_editor->cursorPosition();
    m_editor->setText(filtered);
    // Dropped characters all lie before the cursor of a typed or pasted edit, so the cursor
    // moves back by as many as were dropped.
    m_editor->setCursorPosition(
        qBound(0, filtered.size() + position - edited.size(), filtered.size()));
}

QWidget* TextBoxManager::widget() const
{
    return m_editor.data();
}

void TextBoxManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    const QJsonValue maxLength = values.value(QStringLiteral("max_length"));
    if (maxLength.isDouble() && m_editor) {
        m_editor->setMaxLength(qBound(0, static_cast<int>(maxLength.toDouble()), kLongestText));
    }
    setLocalValue(defaultValue);
    emit localValueChanged(localValue());
}

void TextBoxManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    emit localValueChanged(localValue());
}

QVariant TextBoxManager::localValue() const
{
    return m_editor ? m_editor->text() : QString();
}

QString TextBoxManager::localText() const
{
    return localValue().toString();
}

QString TextBoxManager::remoteText() const
{
    return remoteValue().toString();
}

void TextBoxManager::setLocalValue(const QVariant& value)
{
    if (!m_editor || value == localValue()) {
        return;
    }
    m_editor->setText(acceptedCharacters(value.toString()).left(m_editor->maxLength()));
}
