#ifndef QZELPROTOCOL_H
#define QZELPROTOCOL_H

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <atomic>

#include "sensor/qzelconnection.h"
#include "sensor/qzelprotocoltransaction.h"

/// Synchronous command exchange over a connection; every call blocks until the reply or the
/// caller's time-out.
class QZelProtocol : public QObject
{
    Q_OBJECT

public:
    explicit QZelProtocol(QObject* parent = nullptr);

    QZelConnection* connection() const { return m_connection; }
    bool checkCRC() const { return m_checkCRC.load(); }
    void setCheckCRC(bool check) { m_checkCRC.store(check); }

public slots:
    virtual void setConnection(QZelConnection* connection);
    virtual bool send(const QByteArray& command) = 0;
    virtual bool send(const QZelProtocolTransaction& transaction) = 0;
    virtual QByteArray receive(const QByteArray& command, int timeout) = 0;
    virtual QZelProtocolTransaction receiveTransaction(const QByteArray& command, int timeout) = 0;
    virtual QByteArray exchange(const QByteArray& command, int timeout) = 0;
    virtual QZelProtocolTransaction exchange(const QZelProtocolTransaction& transaction,
                                             int timeout) = 0;

signals:
    void receptionTimedOut();
    void crcErrorDetected();
    void error(QString header, QString message);
    void warning(QString header, QString message);
    void information(QString header, QString message);
    void performance(QString id, bool value);
    void performance(QString id, qlonglong value);
    void performance(QString id);

protected:
    bool isConnectionOpen() const;

    QPointer<QZelConnection> m_connection;
    // The settings may switch it while the measurement worker receives.
    std::atomic<bool> m_checkCRC{true};
};

#endif
