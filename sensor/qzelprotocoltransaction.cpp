#include "sensor/qzelprotocoltransaction.h"

QZelProtocolTransaction::QZelProtocolTransaction(int errorCode)
    : errorCode(errorCode)
{}

QZelProtocolTransaction::QZelProtocolTransaction(const QByteArray& command, const QByteArray& data,
                                                 const QByteArray& status,
                                                 const QByteArray& checksum)
    : command(command)
    , data(data)
    , status(status)
    , checksum(checksum)
    , success(true)
    , errorCode(0)
{}

int registerProtocolTransactionMetaType()
{
    static const int id = qRegisterMetaType<QZelProtocolTransaction>("QZelProtocolTransaction");
    return id;
}
