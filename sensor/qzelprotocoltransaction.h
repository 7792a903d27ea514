#ifndef QZELPROTOCOLTRANSACTION_H
#define QZELPROTOCOLTRANSACTION_H

#include <QByteArray>
#include <QMetaType>

/// One command exchange with the sensor: a request, or the reply split into its fields.
class QZelProtocolTransaction
{
public:
    /// -1: no exchange filled the record.
    QZelProtocolTransaction() = default;
    explicit QZelProtocolTransaction(int errorCode);
    QZelProtocolTransaction(const QByteArray& command, const QByteArray& data,
                            const QByteArray& status, const QByteArray& checksum);

    QByteArray command;
    QByteArray data;
    QByteArray status;
    QByteArray checksum;
    bool success = false;
    qint32 errorCode = -1;
};

Q_DECLARE_TYPEINFO(QZelProtocolTransaction, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(QZelProtocolTransaction)

/// Registers the record under "QZelProtocolTransaction" once and returns its meta-type id.
int registerProtocolTransactionMetaType();

// Queued signals carry records across threads; registering in every unit that sees the type
// makes sure the name is known before the first worker thread starts.
[[maybe_unused]] static const int kQZelProtocolTransactionMetaTypeId =
    registerProtocolTransactionMetaType();

#endif
