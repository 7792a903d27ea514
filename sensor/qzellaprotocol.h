#ifndef QZELLAPROTOCOL_H
#define QZELLAPROTOCOL_H

#include "sensor/qzelprotocol.h"
#include "sensor/replyledger.h"

/// The sensor's line protocol: "#", command, data, CRC-16 in four hex digits, line feed.
class QZelLAProtocol : public QZelProtocol
{
    Q_OBJECT

public:
    explicit QZelLAProtocol(QObject* parent = nullptr);

    /// Four upper-case hex digits of the sensor's CRC-16 over `bytes`.
    static QByteArray checksum(const QByteArray& bytes);
    static quint16 crc16(const char* bytes, qsizetype size);
    /// True when `line` has at least five bytes and ends in the checksum of what precedes it.
    static bool isChecksumValid(const QByteArray& line);
    /// "#" + command + checksum + "\n"; always adds the "#".
    static QByteArray buildFrame(const QByteArray& command);
    /// Number of consecutive lower-case letters from `start`.
    static int modifierCount(const QByteArray& line, int start);
    /// Splits a reply line (no terminator) taking the modifiers and two letters as the command.
    static QZelProtocolTransaction splitReply(const QByteArray& line);
    /// Splits a reply to `command` (modifiers and all letters), so that a three-letter command
    /// such as "WRU" keeps its status; falls back to the generic split when the line does not
    /// start with "#" + `command`.
    static QZelProtocolTransaction splitReply(const QByteArray& line, const QByteArray& command);

    /// Sends the request again within the exchange before it: a late reply to an earlier
    /// attempt answers it, and the reply to this attempt is owed from then on.
    QZelProtocolTransaction retry(const QZelProtocolTransaction& transaction, int timeout);
    /// Drops every unread byte; the replies among them that were owed are paid.
    void discardStaleInput();
    /// The replies to `command` the link is still owed.
    int owedReplies(const QByteArray& command) { return m_owed.owed(command); }

public slots:
    void setConnection(QZelConnection* connection) override;
    /// Starts an exchange of its own; the receive that follows belongs to it.
    bool send(const QByteArray& command) override;
    /// Sends without awaiting a reply (a stream start: the stream is the answer).
    bool send(const QZelProtocolTransaction& transaction) override;
    QByteArray receive(const QByteArray& command, int timeout) override;
    QZelProtocolTransaction receiveTransaction(const QByteArray& command, int timeout) override;
    QByteArray exchange(const QByteArray& command, int timeout) override;
    QZelProtocolTransaction exchange(const QZelProtocolTransaction& transaction,
                                     int timeout) override;

private:
    bool writeFrame(const QByteArray& frame, bool awaitReply);
    bool sendRecord(const QZelProtocolTransaction& transaction, bool awaitReply);
    QZelProtocolTransaction exchangeRecord(const QZelProtocolTransaction& transaction, int timeout);
    /// The reply line for `command` without its terminator, checksum-tested; empty on failure
    /// with `errorCode` telling why (2 no line, 3 bad checksum). Replies owed to earlier
    /// exchanges are taken out of the way meanwhile.
    QByteArray receiveCheckedLine(const QByteArray& command, int timeout, int* errorCode);
    /// Pays what `line` answers; true when it was a late reply to an earlier exchange.
    bool takeLate(const QByteArray& line);

    ReplyLedger m_owed;
};

#endif
