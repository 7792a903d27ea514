#include "sensor/kivparameter.h"

KivParameter::KivParameter(QObject* parent)
    : QObject(parent)
{}

KivParameter::~KivParameter() = default;

KivParameter& KivParameter::load(const QByteArray& text)
{
    m_rawText = text;
    m_errorText.clear();
    m_items.clear();
    m_keyIndex.clear();
    m_records.clear();
    for (const QByteArray& entry : text.split(m_entrySeparator)) {
        m_records.append(entry);
        const QList<QByteArray> parts = entry.split(m_typeSeparator);
        if (parts.size() != 2) {
            continue;
        }
        // The descriptor is read from its end: the access letter, two hexadecimal digits of
        // field width, and whatever is left is the decimal type.
        ParameterItem item;
        item.key = parts.at(0);
        item.extra = parts.at(1);
        QByteArray descriptor = item.extra;
        if (!descriptor.isEmpty()) {
            item.accessLevel = static_cast<unsigned char>(descriptor.back());
            descriptor.chop(1);
        }
        item.length = descriptor.right(2).toInt(nullptr, 16);
        descriptor.chop(2);
        item.type = descriptor.toInt(nullptr, 10);

        const auto it = m_keyIndex.constFind(item.key);
        if (it == m_keyIndex.constEnd()) {
            m_keyIndex.insert(item.key, m_items.size());
            m_items.append(item);
        } else {
            m_items[*it] = item;
        }
    }
    m_valid = !m_keyIndex.isEmpty();
    emit updated();
    return *this;
}

bool KivParameter::isValid() const
{
    return m_valid;
}

QString KivParameter::errorString() const
{
    return m_errorText;
}

QList<QByteArray> KivParameter::keys() const
{
    QList<QByteArray> result;
    result.reserve(m_items.size());
    for (const ParameterItem& item : m_items) {
        result.append(item.key);
    }
    return result;
}

QList<QByteArray> KivParameter::records() const
{
    return m_records;
}

int KivParameter::count() const
{
    return m_items.size();
}

const ParameterItem* KivParameter::find(const QByteArray& key) const
{
    const auto it = m_keyIndex.constFind(key);
    return it == m_keyIndex.constEnd() ? nullptr : &m_items.at(*it);
}

// Scripts pass any index; out of range they get an empty item instead of a crash.
ParameterItem KivParameter::itemAt(int index) const
{
    return m_items.value(index);
}

QByteArray KivParameter::extra(const QByteArray& key, const QByteArray& defaultValue) const
{
    const ParameterItem* item = find(key);
    return item ? item->extra : defaultValue;
}

KivParameter::ValueType KivParameter::type(const QByteArray& key, ValueType defaultType) const
{
    const ParameterItem* item = find(key);
    return item ? ValueType(item->type) : defaultType;
}

int KivParameter::length(const QByteArray& key, int defaultLength) const
{
    const ParameterItem* item = find(key);
    return item ? item->length : defaultLength;
}

KivParameter::AccessLevel KivParameter::accessLevel(const QByteArray& key,
                                                    AccessLevel defaultLevel) const
{
    const ParameterItem* item = find(key);
    return item ? AccessLevel(item->accessLevel) : defaultLevel;
}

bool KivParameter::has(const QByteArray& key, AccessLevel level) const
{
    const ParameterItem* item = find(key);
    return item && (level == UNKNOWN_ACCESS_LEVEL || item->accessLevel == level);
}

QByteArray KivParameter::keyAt(int index) const
{
    return itemAt(index).key;
}

KivParameter::ValueType KivParameter::typeAt(int index) const
{
    return ValueType(itemAt(index).type);
}

int KivParameter::lengthAt(int index) const
{
    return itemAt(index).length;
}

KivParameter::AccessLevel KivParameter::accessLevelAt(int index) const
{
    return AccessLevel(itemAt(index).accessLevel);
}

QVariant KivParameter::decodeValue(const QByteArray& key, const QByteArray& rawValue) const
{
    if (!has(key)) {
        return QVariant();
    }
    int position = 0;
    return decodeValueField(rawValue, type(key), position, length(key));
}

void KivParameter::swap(KivParameter& other)
{
    m_items.swap(other.m_items);
    m_keyIndex.swap(other.m_keyIndex);
    m_records.swap(other.m_records);
    m_rawText = other.m_rawText;
    m_errorText = other.m_errorText;
    m_entrySeparator = other.m_entrySeparator;
    m_typeSeparator = other.m_typeSeparator;
    m_valid = other.m_valid;
}
