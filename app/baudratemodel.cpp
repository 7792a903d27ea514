#include "app/baudratemodel.h"

#include <QJsonObject>

namespace {

const QString kNoLanguage = QStringLiteral("--NO--");

}  // namespace

BaudrateModel::BaudrateModel(QObject* parent)
    : QAbstractListModel(parent)
{}

int BaudrateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant BaudrateModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return QVariant();
    }
    const Rate& rate = m_rates.at(m_rows.at(index.row()));
    switch (role) {
        case Qt::DisplayRole: {
            const auto title = rate.titles.constFind(m_language);
            return title != rate.titles.constEnd() ? *title : rate.titles.value(kNoLanguage);
        }
        case Qt::UserRole:
            return rate.value;
        default:
            return QVariant();
    }
}

void BaudrateModel::load(const QJsonArray& rates)
{
    beginResetModel();
    m_rates.clear();
    for (const QJsonValue& element : rates) {
        const QJsonObject object = element.toObject();
        if (object.isEmpty()) {
            continue;
        }
        Rate rate;
        const QJsonValue title = object.value(QLatin1String("title"));
        if (title.isObject()) {
            const QJsonObject perLanguage = title.toObject();
            for (auto it = perLanguage.constBegin(); it != perLanguage.constEnd(); ++it) {
                rate.titles.insert(it.key(), it.value().toString());
            }
        } else if (title.isString()) {
            rate.titles.insert(kNoLanguage, title.toString());
        }
        rate.value = object.value(QLatin1String("value")).toDouble(0);
        m_rates.append(rate);
    }
    m_rows = rowsFor(m_language);
    endResetModel();
}

void BaudrateModel::setLanguage(const QString& language)
{
    if (language == m_language) {
        return;
    }
    const QVector<int> rows = rowsFor(language);
    if (rows == m_rows) {
        m_language = language;
        if (!m_rows.isEmpty()) {
            emit dataChanged(index(0), index(m_rows.size() - 1));
        }
        return;
    }
    // Other rates have titles in this language: the rows themselves change.
    beginResetModel();
    m_language = language;
    m_rows = rows;
    endResetModel();
}

QVector<int> BaudrateModel::rowsFor(const QString& language) const
{
    bool languageKnown = false;
    for (const Rate& rate : m_rates) {
        languageKnown = languageKnown || rate.titles.contains(language);
    }
    const QString key = languageKnown ? language : kNoLanguage;
    QVector<int> rows;
    for (int i = 0; i < m_rates.size(); ++i) {
        if (m_rates.at(i).titles.contains(key)) {
            rows.append(i);
        }
    }
    return rows;
}
