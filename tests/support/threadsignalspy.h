#ifndef THREADSIGNALSPY_H
#define THREADSIGNALSPY_H

#include <QList>
#include <QObject>
#include <QVariant>

/// Records a signal that another thread may emit. QSignalSpy appends on the emitting thread while
/// the test reads on its own; this spy lives on the test's thread and receives the signal queued
/// from other threads, so only the test's thread touches the record. Wait with QTRY_*.
class ThreadSignalSpy : public QObject
{
public:
    template <typename Sender, typename... Args>
    ThreadSignalSpy(const Sender* sender, void (Sender::*signal)(Args...))
    {
        connect(sender, signal, this, [this](Args... args) {
            m_calls.append(QVariantList{QVariant::fromValue(args)...});
        });
    }

    int count() const { return m_calls.size(); }
    QVariantList at(int i) const { return m_calls.at(i); }
    void clear() { m_calls.clear(); }
    QList<QVariantList>::const_iterator begin() const { return m_calls.cbegin(); }
    QList<QVariantList>::const_iterator end() const { return m_calls.cend(); }

private:
    QList<QVariantList> m_calls;
};

#endif
