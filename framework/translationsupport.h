#ifndef TRANSLATIONSUPPORT_H
#define TRANSLATIONSUPPORT_H

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

/// One widget that shows a text given per language.
struct TranslationEntry
{
    /// Guarded: a widget destroyed before the entries are cleared is skipped, not touched.
    QPointer<QWidget> widget;
    /// The tab index for a tab widget; -1 where it does not matter.
    int index = -1;
    QHash<QString, QString> texts;
};

/// Texts given either as one plain string or as an object from language code to string, and
/// the widgets that show the multi-language ones, so that a language switch can set them again.
class TranslationSupport
{
public:
    virtual ~TranslationSupport() = default;

    /// The text of `key` for `language`; empty when the member is missing, not text, or has no
    /// string for that language (there is no fallback to another language).
    static QString text(const QJsonObject& object, const QString& key, const QString& language);

    /// Like `text`, and remembers `widget` when the member is an object of languages.
    QString translatableText(QWidget* widget, int index, const QJsonObject& object,
                             const QString& key, const QString& language);
    /// Puts every remembered widget's text for `language` on it (empty when it has none).
    void setLanguage(const QString& language);
    void clearTranslations();

    const QVector<TranslationEntry>& translationEntries() const { return m_entries; }

private:
    QVector<TranslationEntry> m_entries;
};

#endif
