#ifndef BAUDRATEMODEL_H
#define BAUDRATEMODEL_H

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QVector>

/// The baud rates a serial form offers, from the start-up configuration: one row per rate
/// that has a title in the interface language (or, when no rate has one, a plain title), the
/// title shown and the rate carried in the user role.
class BaudrateModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit BaudrateModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// Elements are objects with a `title` (a text, or an object from language code to text)
    /// and a `value`; anything else is skipped.
    void load(const QJsonArray& rates);
    /// A language code such as "en".
    void setLanguage(const QString& language);

private:
    struct Rate
    {
        /// Language code to title; a title given without a language lies under kNoLanguage.
        QHash<QString, QString> titles;
        double value = 0;
    };

    /// The rows of the current language: indexes into m_rates.
    QVector<int> rowsFor(const QString& language) const;

    // Each rate keeps its own titles: a rate without a title in some language would otherwise
    // hand its value to the next rate's title, and the user would connect at another rate.
    QVector<Rate> m_rates;
    QVector<int> m_rows;
    QString m_language = QStringLiteral("en");
};

#endif
