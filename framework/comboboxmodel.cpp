#include "framework/comboboxmodel.h"

#include <utility>

#include "framework/editorvaluefromjson.h"
#include "framework/valuegenerator.h"

namespace {

// Titles given without a language; shown when the current language has none.
const QString kNoLanguage = QStringLiteral("--NO--");

int numberOr(const QJsonObject& object, const QString& key, int fallback)
{
    return object.value(key).toInt(fallback);
}

// Sequences are computed in 32-bit integers that wrap on overflow; unsigned arithmetic keeps
// the wrap well defined.
int wrapped(qint64 value)
{
    return static_cast<int>(static_cast<quint32>(value));
}

int term(int coefficient, int k, int multiple, int offset)
{
    const quint32 start = static_cast<quint32>(coefficient) + static_cast<quint32>(k);
    return wrapped(start * static_cast<quint32>(multiple) + static_cast<quint32>(offset));
}

// Puts `text` at `row` of `list`, or appends it for a new row. A repeated value may name a
// language whose list is shorter than the row holding the value; such a title has no place
// and is dropped rather than written past the end.
void placeText(QStringList& list, int row, const QString& text)
{
    if (row < 0) {
        list.append(text);
    } else if (row < list.size()) {
        list[row] = text;
    }
}

}  // namespace

ComboBoxModel::ComboBoxModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_language(QStringLiteral("en"))
{}

void ComboBoxModel::setItems(const QJsonArray& items)
{
    Content content;
    for (const QJsonValue& element : items) {
        const QJsonObject item = element.toObject();
        if (item.isEmpty()) {
            continue;
        }
        if (item.contains(QStringLiteral("value"))) {
            addItem(content, item);
        } else {
            addGeneratedItems(content, item);
        }
    }
    replaceContent(std::move(content));
}

void ComboBoxModel::setItems(const QJsonObject& item)
{
    Content content;
    if (item.contains(QStringLiteral("value"))) {
        addItem(content, item);
    } else {
        addGeneratedItems(content, item);
    }
    replaceContent(std::move(content));
}

void ComboBoxModel::replaceContent(Content content)
{
    // Announcing changed data is only true when the number of rows stays; a list that grows
    // or shrinks must reset, or views would keep rows that no longer exist.
    const int before = rowCount();
    const bool same = shownCount(content.titles, m_language) == before;
    if (!same) {
        beginResetModel();
    }
    m_titles = std::move(content.titles);
    m_values = std::move(content.values);
    m_fields = std::move(content.fields);
    if (!same) {
        endResetModel();
    } else if (before > 0) {
        emit dataChanged(index(0), index(before - 1), {Qt::DisplayRole});
    }
}

int ComboBoxModel::shownCount(const QHash<QString, QStringList>& titles, const QString& language)
{
    const auto it = titles.constFind(language);
    if (it != titles.constEnd()) {
        return it->size();
    }
    return titles.value(kNoLanguage).size();
}

void ComboBoxModel::addItem(Content& content, const QJsonObject& item)
{
    const QJsonValue value = item.value(QStringLiteral("value"));
    int repeatRow = -1;
    if (value.isString()) {
        content.values.append(editorValueFromJson(value));
    } else {
        const QVariant variant = plainValueFromJson(value);
        repeatRow = content.values.indexOf(variant);
        if (repeatRow < 0) {
            content.values.append(variant);
        }
    }

    const QJsonValue title = item.value(QStringLiteral("title"));
    if (title.isObject()) {
        const QJsonObject languages = title.toObject();
        for (auto it = languages.begin(); it != languages.end(); ++it) {
            placeText(content.titles[it.key()], repeatRow, it.value().toString());
        }
    } else if (title.isString()) {
        placeText(content.titles[kNoLanguage], repeatRow, title.toString());
    }

    placeText(content.fields, repeatRow, item.value(QStringLiteral("field")).toString());
}

void ComboBoxModel::addGeneratedItems(Content& content, const QJsonObject& generator)
{
    QHash<QString, QString> templates;
    const QJsonValue title = generator.value(QStringLiteral("title"));
    if (title.isObject()) {
        const QJsonObject languages = title.toObject();
        for (auto it = languages.begin(); it != languages.end(); ++it) {
            templates.insert(it.key(), it.value().toString());
        }
    } else if (title.isString()) {
        templates.insert(kNoLanguage, title.toString());
    }

    // The short names win when present, whatever their value.
    const auto number = [&generator](const QString& shortKey, const QString& longKey,
                                     int fallback) {
        if (generator.contains(shortKey)) {
            return numberOr(generator, shortKey, 0);
        }
        return numberOr(generator, longKey, fallback);
    };
    const int offset = number(QStringLiteral("offset"), QStringLiteral("value_offset"), 0);
    const int multiple = number(QStringLiteral("multiple"), QStringLiteral("value_multiple"), 1);
    const int coefficient =
        number(QStringLiteral("coefficient"), QStringLiteral("value_coefficient"), 0);
    const int indexOffset = numberOr(generator, QStringLiteral("index_offset"), 0);
    const int indexMultiple = numberOr(generator, QStringLiteral("index_multiple"), 1);
    const int indexCoefficient = numberOr(generator, QStringLiteral("index_coefficient"), 0);
    const int count =
        ValueGenerator::boundedCount(numberOr(generator, QStringLiteral("items_count"), 0));
    const bool useIndex =
        generator.value(QStringLiteral("use")).toVariant().toString().trimmed().toLower() ==
            QLatin1String("index") ||
        !generator.contains(QStringLiteral("use"));

    if (count <= 0) {
        return;
    }
    content.values.reserve(content.values.size() + count);
    for (int k = 0; k < count; ++k) {
        const int index = term(indexCoefficient, k, indexMultiple, indexOffset);
        const int value = term(coefficient, k, multiple, offset);
        content.values.append(useIndex ? index : value);
        for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
            QString text = it.value();
            text.replace(QLatin1String("${index}"), QString::number(index));
            text.replace(QLatin1String("${index+1}"),
                         QString::number(wrapped(static_cast<qint64>(index) + 1)));
            text.replace(QLatin1String("${value}"), QString::number(value));
            content.titles[it.key()].append(text);
        }
        content.fields.append(QString());
    }
}

void ComboBoxModel::setLanguage(QString code)
{
    if (code == m_language) {
        return;
    }
    const int before = rowCount();
    const bool same = shownCount(m_titles, code) == before;
    if (!same) {
        beginResetModel();
    }
    m_language = code;
    if (!same) {
        endResetModel();
    } else if (before > 0) {
        emit dataChanged(index(0), index(before - 1), {Qt::DisplayRole});
    }
}

QVariant ComboBoxModel::value(int row) const
{
    return m_values.value(row);
}

int ComboBoxModel::indexOf(const QVariant& value) const
{
    return m_values.indexOf(value);
}

QString ComboBoxModel::field(int row) const
{
    return m_fields.value(row);
}

int ComboBoxModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children: a valid parent has no rows.
    if (parent.isValid()) {
        return 0;
    }
    return shownCount(m_titles, m_language);
}

QVariant ComboBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        const auto it = m_titles.constFind(m_language);
        const QStringList& titles = it != m_titles.constEnd() ? *it : m_titles.value(kNoLanguage);
        return titles.value(index.row());
    }
    if (role == Qt::UserRole) {
        return m_values.value(index.row());
    }
    return QVariant();
}
