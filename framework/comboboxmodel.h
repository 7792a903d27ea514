#ifndef COMBOBOXMODEL_H
#define COMBOBOXMODEL_H

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

/// The choices of a combo box setting: listed items and generated sequences, with titles per
/// language. Rows are aligned by position: row i shows the i-th title of the shown language
/// and carries the i-th value and field name.
class ComboBoxModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ComboBoxModel(QObject* parent = nullptr);

    /// Replaces all rows by the given listed items (objects with "value") and generators.
    void setItems(const QJsonArray& items);
    /// Replaces all rows by one listed item or one generator.
    void setItems(const QJsonObject& item);
    void setLanguage(QString code);
    QString language() const { return m_language; }

    /// Invalid outside the value list.
    QVariant value(int row) const;
    /// The first row holding `value`, -1 when none does.
    int indexOf(const QVariant& value) const;
    /// Empty outside the list.
    QString field(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Content
    {
        QHash<QString, QStringList> titles;
        QVariantList values;
        QStringList fields;
    };

    static int shownCount(const QHash<QString, QStringList>& titles, const QString& language);
    static void addItem(Content& content, const QJsonObject& item);
    static void addGeneratedItems(Content& content, const QJsonObject& generator);
    void replaceContent(Content content);

    QHash<QString, QStringList> m_titles;
    QVariantList m_values;
    QStringList m_fields;
    QString m_language;
};

#endif
