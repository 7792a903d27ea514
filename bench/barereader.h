#ifndef BAREREADER_H
#define BAREREADER_H

#include <QString>
#include <atomic>
#include <thread>

#include "platform/tcpstream.h"
#include "support/emulatorprocess.h"

/// The floor under any reader of the sensor's stream: an emulator of its own streaming scans
/// and variable areas (the full model, as the program's worker receives them), and one thread
/// that waits on the socket and reads what comes, with the calls the link makes, no protocol,
/// no second thread. What it costs is what waking a thread for the stream costs on this machine
/// at this moment: compare a reader's share with this one's over the same window.
class BareReader
{
public:
    BareReader() = default;
    ~BareReader();
    BareReader(const BareReader&) = delete;
    BareReader& operator=(const BareReader&) = delete;

    /// Starts the emulator with a scan period of `periodMicros`, connects, starts its streams
    /// and the reading thread; false with `error` when one of them fails.
    bool start(int periodMicros, QString* error);
    void stop();

    /// The reading thread's id in the kernel, for its /proc/self/task entry; 0 before it runs.
    long threadId() const { return m_threadId.load(); }
    /// The reading thread's processor time so far, in seconds.
    double threadCpuSeconds() const;
    /// Lines read so far: a scan and its variable area are two.
    qint64 lines() const { return m_lines.load(); }

private:
    void read();

    EmulatorProcess m_emulator;
    TcpStream m_stream;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_threadId{0};
    std::atomic<qint64> m_lines{0};
    // The thread's processor clock, valid once m_threadId is set.
    std::atomic<long long> m_clock{0};
};

#endif
