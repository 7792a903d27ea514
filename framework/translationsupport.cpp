#include "framework/translationsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

QString TranslationSupport::text(const QJsonObject& object, const QString& key,
                                 const QString& language)
{
    const QJsonValue member = object.value(key);
    if (member.isString()) {
        return member.toString();
    }
    if (member.isObject()) {
        const QJsonValue translated = member.toObject().value(language);
        if (translated.isString()) {
            return translated.toString();
        }
    }
    return QString();
}

QString TranslationSupport::translatableText(QWidget* widget, int index, const QJsonObject& object,
                                             const QString& key, const QString& language)
{
    if (!object.contains(key)) {
        return QString();
    }
    const QJsonValue member = object.value(key);
    if (member.isObject()) {
        TranslationEntry entry;
        entry.widget = widget;
        entry.index = index;
        const QJsonObject languages = member.toObject();
        for (auto it = languages.begin(); it != languages.end(); ++it) {
            if (it.value().isString()) {
                entry.texts.insert(it.key(), it.value().toString());
            }
        }
        m_entries.append(entry);
    }
    return text(object, key, language);
}

void TranslationSupport::setLanguage(const QString& language)
{
    for (const TranslationEntry& entry : qAsConst(m_entries)) {
        QWidget* widget = entry.widget.data();
        if (!widget) {
            continue;
        }
        const QString t = entry.texts.value(language);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(t);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(t);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            tabs->setTabText(entry.index, t);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(t);
        }
    }
}

void TranslationSupport::clearTranslations()
{
    m_entries.clear();
}
