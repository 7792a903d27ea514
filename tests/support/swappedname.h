#ifndef SWAPPEDNAME_H
#define SWAPPEDNAME_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// A name that a thread of its own keeps handing from a regular file of `bytes` to a named pipe
/// and back, each put in place in one step, so that a reader that looks at the name and then
/// opens it may open a pipe it took for a file. Such an open waits for a writer: each pipe, a
/// while after it left the name, is opened for writing once, which lets a reader waiting on it
/// go on, and counts the pipes that had one. A reader that opens without waiting and lets go
/// of what it finds is long gone by then.
class SwappedName
{
public:
    ~SwappedName() { stop(); }

    bool start(const QString& path, const QByteArray& bytes)
    {
        m_path = QFile::encodeName(path);
        if (!writeFile(m_path + ".file", bytes) ||
            ::rename((m_path + ".file").constData(), m_path.constData()) != 0) {
            return false;
        }
        m_swapper = std::thread([this, bytes] {
            for (int turn = 0; !m_stop; ++turn) {
                const auto now = std::chrono::steady_clock::now();
                while (!m_pipes.empty() && now - m_pipes.front().second > kKeptFor) {
                    retire(m_pipes.front().first);
                    m_pipes.erase(m_pipes.begin());
                }
                std::this_thread::sleep_for(kTurn);
                const QByteArray staged = m_path + ".staged";
                ::unlink(staged.constData());
                if (turn % 2 == 0) {
                    // Each pipe keeps a name of its own, by which it is found again to retire it.
                    const QByteArray pipe = m_path + ".pipe" + QByteArray::number(turn);
                    if (::mkfifo(pipe.constData(), 0600) != 0 ||
                        ::link(pipe.constData(), staged.constData()) != 0) {
                        continue;
                    }
                    m_pipes.emplace_back(pipe, now);
                } else if (!writeFile(staged, bytes)) {
                    continue;
                }
                ::rename(staged.constData(), m_path.constData());
            }
        });
        return true;
    }

    /// Stops the swapping and lets any waiting reader go; the name keeps what it held last.
    void stop()
    {
        if (!m_swapper.joinable()) {
            return;
        }
        m_stop = true;
        m_swapper.join();
        for (const auto& pipe : m_pipes) {
            retire(pipe.first);
        }
        m_pipes.clear();
    }

    /// How many pipes had a reader waiting on them.
    int waitedOn() const { return m_waitedOn; }

private:
    static bool writeFile(const QByteArray& path, const QByteArray& bytes)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) {
            return false;
        }
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::close(fd);
        return written;
    }

    /// Lets a reader waiting on `pipe` go on, counting it, and removes the pipe.
    void retire(const QByteArray& pipe)
    {
        // Without a reader an open for writing that does not wait fails.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ++m_waitedOn;
            ::close(fd);
        }
        ::unlink(pipe.constData());
    }

    static constexpr std::chrono::microseconds kTurn{100};
    static constexpr std::chrono::milliseconds kKeptFor{250};

    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_waitedOn{0};
    // Each pipe's own name and when it was made. Written by the swapper only; read by stop once
    // it has ended.
    std::vector<std::pair<QByteArray, std::chrono::steady_clock::time_point>> m_pipes;
    std::thread m_swapper;
};

#endif
