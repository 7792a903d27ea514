#ifndef QZELLAPROTOCOL_H
#define QZELLAPROTOCOL_H

#include "sensor/qzelprotocol.h"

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

public slots:
    bool send(const QByteArray& command) override;
    bool send(const QZelProtocolTransaction& transaction) override;
    QByteArray receive(const QByteArray& command, int timeout) override;
    QZelProtocolTransaction receiveTransaction(const QByteArray& command, int timeout) override;
    QByteArray exchange(const QByteArray& command, int timeout) override;
    QZelProtocolTransaction exchange(const QZelProtocolTransaction& transaction,
                                     int timeout) override;

private:
    bool writeFrame(const QByteArray& frame);
    /// The reply line for `command` without its terminator, checksum-tested; empty on failure
    /// with `errorCode` telling why (2 no line, 3 bad checksum).
    QByteArray receiveCheckedLine(const QByteArray& command, int timeout, int* errorCode);
};

#endif
