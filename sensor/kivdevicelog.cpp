// The sensor's internal log: read position, record transfer and erasing.
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

#include "sensor/kivdevice.h"
#include "sensor/sensorlogging.h"
#include "sensor/valuefieldcodec.h"

namespace {

constexpr int kPositionWidth = 8;

}  // namespace

qint64 KivDevice::setLogReadPosition(qint64 position)
{
    const int type = KivParameter::UNSIGNED_HEXADECIMAL_TYPE;
    // Cut to eight digits, a larger position would start the download somewhere else.
    if (!valueFitsField(position, type, kPositionWidth)) {
        const QString text = QStringLiteral("Parameter badly formatted");
        qCCritical(lcSensor).noquote() << text << position;
        fail(text);
        return 0;
    }
    const QByteArray data = encodeValueField(position, type, kPositionWidth);
    const QZelProtocolTransaction reply = transact(request("LR", data), m_timeout);
    if (!reply.success) {
        return 0;
    }
    if (reply.status == "00") {
        return reply.data.toLongLong(nullptr, 16);
    }
    setLastStatus(reply.status);
    fail(QStringLiteral("LR command status is abnormal: ") + QString::fromLatin1(reply.status) +
         QStringLiteral(" for: ") + QString::fromLatin1(data));
    return 0;
}

void KivDevice::startLogTransfer(bool developer)
{
    if (!m_protocol) {
        return;
    }
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, "LP")) {
        return;
    }
    // The sensor's records are the answer; readLogRecord receives them one by one.
    m_protocol->send(request("LP", bit(true) + bit(developer)));
}

QByteArray KivDevice::readLogRecord(bool continuous, bool developer)
{
    QZelLAProtocol* protocol = m_protocol;
    if (!protocol) {
        return QByteArray();
    }
    QElapsedTimer timer;
    timer.start();
    const QByteArray data = bit(continuous) + bit(developer);
    QZelProtocolTransaction reply;
    if (continuous) {
        const ExchangeGate::Pass pass(exchangeGate());
        reply = admitted(pass, "LP") ? protocol->receiveTransaction("LP", m_timeout)
                                     : QZelProtocolTransaction(kRefused);
    } else {
        reply = exchangeOnce(request("LP", data), m_timeout);
    }
    if (!reply.success) {
        std::fprintf(stderr, "LP time: %lldms\n", static_cast<long long>(timer.elapsed()));
        return QByteArray();
    }
    if (reply.status == "00") {
        return reply.data;
    }
    setLastStatus(reply.status);
    fail(QStringLiteral("LP command status is abnormal: ") + QString::fromLatin1(reply.status) +
         QStringLiteral(" for: ") + QString::fromLatin1(reply.data));
    return QByteArray();
}

void KivDevice::stopLogTransfer()
{
    if (!m_protocol) {
        return;
    }
    const ExchangeGate::Settling settling;
    exchangeOnce(request("ST"), kStopTimeout);
}

bool KivDevice::owesReply(const QByteArray& command) const
{
    return m_protocol && m_protocol->owedReplies(command) > 0;
}

bool KivDevice::eraseLog()
{
    const QZelProtocolTransaction reply = transact(request("LE"), m_timeout);
    if (reply.status == "00") {
        // The log figures in the information changed with it. The table is the interface
        // thread's: another thread that erased hands it a copy of its own read instead.
        if (QThread::currentThread() == thread()) {
            takeChangedInformation();
        }
        return true;
    }
    failWithStatusText("LE", reply.status);
    return false;
}
