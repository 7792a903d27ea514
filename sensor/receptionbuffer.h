#ifndef RECEPTIONBUFFER_H
#define RECEPTIONBUFFER_H

#include <QMutex>
#include <QMutexLocker>
#include <memory>

/// Ring of received bytes that hands out complete lines; shared by a reading and a filling
/// thread, so every operation takes the mutex for its own duration only.
template <typename T>
class ReceptionBuffer
{
public:
    static constexpr unsigned kCapacity = 524288;

    explicit ReceptionBuffer(T terminator)
        : m_data(new T[kCapacity])
        , m_terminator(terminator)
    {}
    virtual ~ReceptionBuffer() = default;

    ReceptionBuffer(const ReceptionBuffer&) = delete;
    ReceptionBuffer& operator=(const ReceptionBuffer&) = delete;

    /// Stores the bytes in order, skipping NULs; false when the ring filled up and the rest was
    /// dropped.
    bool push(const T* bytes, unsigned count)
    {
        QMutexLocker lock(&m_mutex);
        for (unsigned i = 0; i < count; ++i) {
            const T b = bytes[i];
            // The sensor never sends NUL; a NUL is line noise and would end a C string early.
            if (b == T(0)) {
                continue;
            }
            const unsigned next = (m_head + 1) % kCapacity;
            if (next == m_tail) {
                return false;
            }
            m_data[m_head] = b;
            m_head = next;
            if (b == m_terminator) {
                ++m_lineCount;
            }
            ++m_size;
        }
        return true;
    }

    /// Copies the oldest line (terminator included) or at most `maximum` bytes of it; -1 when
    /// no complete line is held.
    int readLine(T* destination, unsigned maximum)
    {
        QMutexLocker lock(&m_mutex);
        if (m_lineCount == 0) {
            return -1;
        }
        const unsigned limit = m_size < maximum ? m_size : maximum;
        unsigned copied = 0;
        while (copied < limit && m_head != m_tail) {
            const T b = m_data[m_tail];
            destination[copied++] = b;
            m_tail = (m_tail + 1) % kCapacity;
            --m_size;
            if (b == m_terminator) {
                --m_lineCount;
                break;
            }
        }
        return int(copied);
    }

    bool startsWith(const T* bytes, unsigned count)
    {
        QMutexLocker lock(&m_mutex);
        if (count > m_size) {
            return false;
        }
        for (unsigned i = 0; i < count; ++i) {
            if (m_data[(m_tail + i) % kCapacity] != bytes[i]) {
                return false;
            }
        }
        return true;
    }

    /// Drops every unread byte.
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        resetLocked();
    }

    /// Changes the terminator; lines counted with the old one no longer mean anything, so the
    /// buffer is emptied too.
    void setTerminator(T terminator)
    {
        QMutexLocker lock(&m_mutex);
        m_terminator = terminator;
        resetLocked();
    }

    unsigned lineCount()
    {
        QMutexLocker lock(&m_mutex);
        return m_lineCount;
    }

    unsigned size()
    {
        QMutexLocker lock(&m_mutex);
        return m_size;
    }

private:
    void resetLocked()
    {
        m_lineCount = 0;
        m_size = 0;
        m_head = 0;
        m_tail = 0;
    }

    unsigned m_lineCount = 0;
    unsigned m_size = 0;
    QMutex m_mutex;
    std::unique_ptr<T[]> m_data;
    unsigned m_head = 0;
    unsigned m_tail = 0;
    T m_terminator;
};

#endif
