#include "support/scriptedconnection.h"

#include <QThread>

ScriptedConnection::ScriptedConnection(QObject* parent)
    : QZelConnection(parent)
{}

bool ScriptedConnection::open(const QByteArray& name, long extra)
{
    QZelConnection::open(name, extra);
    m_open = true;
    return true;
}

void ScriptedConnection::close()
{
    m_open = false;
    QZelConnection::close();
}

int ScriptedConnection::readWithin(int timeout)
{
    QByteArray chunk;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_pending.isEmpty()) {
            chunk = m_pending.takeFirst();
        }
    }
    // Nothing signals a feed from another thread, so an idle wait is a short nap.
    if (chunk.isEmpty()) {
        QThread::msleep(ulong(qBound(0, timeout, 1)));
        return 0;
    }
    pushReceived(chunk.constData(), chunk.size());
    return chunk.size();
}

int ScriptedConnection::read(int size, int /*timeout*/)
{
    Q_UNUSED(size);
    readWithin(1);
    return 0;
}

int ScriptedConnection::write(const QByteArray& data)
{
    if (!m_open) {
        return 0;
    }
    m_written.append(data);
    const int count = m_writeLimit < 0 ? data.size() : qMin(m_writeLimit, data.size());
    if (m_responder) {
        const QByteArray reply = m_responder(data);
        if (m_chunkSize <= 0) {
            feed(reply);
        } else {
            for (int i = 0; i < reply.size(); i += m_chunkSize) {
                feed(reply.mid(i, m_chunkSize));
            }
        }
    }
    return QZelConnection::write(data.left(count));
}

void ScriptedConnection::feed(const QByteArray& chunk)
{
    QMutexLocker lock(&m_mutex);
    m_pending.append(chunk);
}

void ScriptedConnection::setResponder(Responder responder, int chunkSize)
{
    m_responder = std::move(responder);
    m_chunkSize = chunkSize;
}
