#ifndef SCRIPTEDCONNECTION_H
#define SCRIPTEDCONNECTION_H

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <functional>

#include "sensor/qzelconnection.h"

/// An in-process link whose far end is a byte stream the test scripts: chunks queued with
/// `feed` arrive one per `readWithin`, and a responder may answer each written frame.
class ScriptedConnection : public QZelConnection
{
    Q_OBJECT

public:
    using Responder = std::function<QByteArray(const QByteArray& frame)>;

    explicit ScriptedConnection(QObject* parent = nullptr);

    bool isOpen() const override { return m_open; }
    bool open(const QByteArray& name, long extra) override;
    void close() override;
    int readWithin(int timeout) override;
    int read(int size, int timeout) override;
    int write(const QByteArray& data) override;

    /// Queues bytes that arrive as one chunk.
    void feed(const QByteArray& chunk);
    /// Answers every written frame with what the function returns (split into `chunkSize`
    /// pieces; 0 keeps it whole).
    void setResponder(Responder responder, int chunkSize = 0);
    /// Makes writes report `count` bytes written (-1: all).
    void setWriteLimit(int count) { m_writeLimit = count; }
    QList<QByteArray> written() const { return m_written; }

private:
    bool m_open = false;
    QMutex m_mutex;
    QList<QByteArray> m_pending;
    QList<QByteArray> m_written;
    Responder m_responder;
    int m_chunkSize = 0;
    int m_writeLimit = -1;
};

#endif
