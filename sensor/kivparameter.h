#ifndef KIVPARAMETER_H
#define KIVPARAMETER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QVector>

#include "sensor/valuefieldcodec.h"

/// One parameter the sensor offers: its key, descriptor text, value type, field width and access.
struct ParameterItem
{
    QByteArray key;
    QByteArray extra;
    int type = 0;
    int length = 0;
    int accessLevel = 0;
};

/// The sensor's parameter list: for every parameter its value type, field width and access
/// level. It holds no values; those are read and written one at a time as fixed-width fields.
class KivParameter : public QObject
{
    Q_OBJECT

public:
    // Fixed underlying types: the sensor may send any number or letter, and it is kept.
    enum ValueType : int
    {
        UNKNOWN_TYPE = -1,
        BINARY_TYPE = 0,
        UNSIGNED_DECIMAL_TYPE = 1,
        UNSIGNED_HEXADECIMAL_TYPE = 2,
        SIGNED_DECIMAL_TYPE = 3,
        SIGNED_HEXADECIMAL_TYPE = 4,
        ASCII_STRING_TYPE = 5,
    };
    Q_ENUM(ValueType)

    /// The character code of the descriptor's access letter.
    enum AccessLevel : int
    {
        UNKNOWN_ACCESS_LEVEL = 0,
        USER_ACCESS_LEVEL = 85,
        DEVELOPER_ACCESS_LEVEL = 68,
    };
    Q_ENUM(AccessLevel)

    explicit KivParameter(QObject* parent = nullptr);
    ~KivParameter() override;

    /// Replaces the whole table by the entries of `text` ("key,descriptor" joined by ':').
    KivParameter& load(const QByteArray& text);
    Q_INVOKABLE bool isValid() const;
    QString errorString() const;

    Q_INVOKABLE QList<QByteArray> keys() const;
    Q_INVOKABLE QList<QByteArray> records() const;
    Q_INVOKABLE int count() const;
    Q_INVOKABLE QByteArray extra(const QByteArray& key,
                                 const QByteArray& defaultValue = QByteArray()) const;
    Q_INVOKABLE ValueType type(const QByteArray& key, ValueType defaultType = UNKNOWN_TYPE) const;
    Q_INVOKABLE int length(const QByteArray& key, int defaultLength = 0) const;
    Q_INVOKABLE AccessLevel accessLevel(const QByteArray& key,
                                        AccessLevel defaultLevel = UNKNOWN_ACCESS_LEVEL) const;
    /// True when the key is known and, unless `level` is unknown, has exactly that level.
    Q_INVOKABLE bool has(const QByteArray& key, AccessLevel level = UNKNOWN_ACCESS_LEVEL) const;
    Q_INVOKABLE QByteArray keyAt(int index) const;
    Q_INVOKABLE ValueType typeAt(int index) const;
    Q_INVOKABLE int lengthAt(int index) const;
    Q_INVOKABLE AccessLevel accessLevelAt(int index) const;

    /// The raw field of `key` decoded by its type and width; invalid for an unknown key.
    QVariant decodeValue(const QByteArray& key, const QByteArray& rawValue) const;
    /// Takes over the other table's content; the device empties a table by swapping it with a
    /// new one.
    void swap(KivParameter& other);

signals:
    void updated();

private:
    const ParameterItem* find(const QByteArray& key) const;
    ParameterItem itemAt(int index) const;

    QVector<ParameterItem> m_items;
    QHash<QByteArray, int> m_keyIndex;
    QList<QByteArray> m_records;
    QByteArray m_rawText;
    QString m_errorText;
    char m_entrySeparator = ':';
    char m_typeSeparator = ',';
    bool m_valid = false;
};

#endif
