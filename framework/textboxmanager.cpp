#include "framework/textboxmanager.h"

#include <QStringList>
#include <QToolTip>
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
    // The editor's own text, not the signal's: when the filter replaces an edit, QLineEdit still
    // reports the edit as typed after the filtered text has taken its place.
    connect(m_editor.data(), &QLineEdit::textChanged, this, &TextBoxManager::followShownText);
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

void TextBoxManager::followShownText()
{
    const QString text = m_editor ? m_editor->text() : QString();
    if (text == m_shownText) {
        return;
    }
    m_shownText = text;
    emit localValueChanged(text);
}

void TextBoxManager::filterEdit(const QString& edited)
{
    // Undo and redo bring back a text the box showed before, read spaces and all; filtering it
    // would drop what the sensor sent.
    if (m_editor->isRestoring()) {
        return;
    }
    // Only what this edit brought in is filtered: the text around it may be a value read from
    // the sensor (a label with a space, say), which the user's typing must not rewrite.
    const QString& before = m_shownText;
    // A typed or pasted edit leaves the cursor right after what it brought in, and the text
    // after the cursor as it was; any other edit is measured by what its two ends share.
    int tail = edited.size() - m_editor->cursorPosition();
    if (tail < 0 || tail > before.size() || !before.endsWith(edited.right(tail))) {
        tail = 0;
        const int most = qMin(before.size(), edited.size());
        while (tail < most &&
               before.at(before.size() - 1 - tail) == edited.at(edited.size() - 1 - tail)) {
            ++tail;
        }
    }
    int head = 0;
    const int shorter = qMin(before.size(), edited.size()) - tail;
    while (head < shorter && before.at(head) == edited.at(head)) {
        ++head;
    }
    const QString inserted = edited.mid(head, edited.size() - head - tail);
    const QString accepted = acceptedCharacters(inserted);
    if (accepted.size() == inserted.size()) {
        return;
    }
    const QString filtered = edited.left(head) + accepted + edited.right(tail);
    m_editor->setText(filtered);
    m_editor->setCursorPosition(head + accepted.size());
    showRefused(inserted);
}

void TextBoxManager::showRefused(const QString& inserted)
{
    QStringList refused;
    for (const QChar c : inserted) {
        const QString shown = c.isSpace() ? tr("blank") : QStringLiteral("\"%1\"").arg(c);
        if (acceptedCharacters(c).isEmpty() && !refused.contains(shown)) {
            refused.append(shown);
        }
    }
    // Said where the user looks, at the box, rather than dropping the characters unseen.
    const QString text = tr("Not taken: %1. This setting takes only the letters A to Z and a to "
                            "z and the digits 0 to 9.")
                             .arg(refused.join(QStringLiteral(", ")));
    QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), text, m_editor.data());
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
        m_maxLength = qBound(0, static_cast<int>(maxLength.toDouble()), kLongestText);
        m_editor->setMaxLength(m_maxLength);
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

bool TextBoxManager::canEdit(const QVariant& value) const
{
    return value.toString().size() <= m_maxLength;
}

void TextBoxManager::setLocalValue(const QVariant& value)
{
    if (!m_editor || value == localValue()) {
        return;
    }
    // The characters and the length a user may type do not apply: a value set from outside is
    // the sensor's or the project's, and showing it otherwise would change it on the next write.
    const QString text = value.toString();
    holdOverlongText(text);
    m_editor->setText(text);
}

void TextBoxManager::holdOverlongText(const QString& text)
{
    const bool overlong = text.size() > m_maxLength;
    m_editor->setMaxLength(overlong ? qMin(text.size(), kLongestText) : m_maxLength);
    m_editor->setReadOnly(overlong);
    m_editor->setToolTip(overlong ? tr("This text is longer than the %1 characters the setting "
                                       "takes: it is shown as read and not written back.")
                                        .arg(m_maxLength)
                                  : QString());
}
