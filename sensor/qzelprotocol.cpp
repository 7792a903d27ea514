#include "sensor/qzelprotocol.h"

QZelProtocol::QZelProtocol(QObject* parent)
    : QObject(parent)
{}

void QZelProtocol::setConnection(QZelConnection* connection)
{
    if (m_connection != connection) {
        m_connection = connection;
    }
}

bool QZelProtocol::isConnectionOpen() const
{
    return m_connection && m_connection->isOpen();
}
