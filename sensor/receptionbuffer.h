#ifndef RECEPTIONBUFFER_H
#define RECEPTIONBUFFER_H

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstring>
#include <memory>

/// Ring of received bytes that hands out complete lines; shared by a reading and a filling
/// thread, so every operation takes the mutex for its own duration only, and moves bytes in
/// runs rather than one at a time under it.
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
        const T* const end = bytes + count;
        while (bytes < end) {
            // The sensor never sends NUL; a NUL is line noise and would end a C string early.
            const T* nul = findValue(bytes, end, T(0));
            if (!storeLocked(bytes, unsigned(nul - bytes))) {
                return false;
            }
            bytes = nul == end ? end : nul + 1;
        }
        return true;
    }

    /// Copies the oldest line (terminator included) or at most `maximum` bytes of it; -1 when
    /// no complete line is held.
    int readLine(T* destination, unsigned maximum)
    {
        QMutexLocker lock(&m_mutex);
        return readLineLocked(destination, maximum);
    }

    /// Like `readLine`, but into the place `allocate(count)` returns for the bytes the line
    /// has (at most `maximum`): the line is copied once, straight to where it is kept.
    template <typename Allocate>
    int takeLine(unsigned maximum, Allocate allocate)
    {
        QMutexLocker lock(&m_mutex);
        if (m_lineCount == 0) {
            return -1;
        }
        return readLineLocked(allocate(std::min(lineLengthLocked(), maximum)), maximum);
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
    /// Appends bytes that hold no NUL, as far as the ring takes them.
    bool storeLocked(const T* bytes, unsigned count)
    {
        // One slot stays free so that a full ring and an empty one differ.
        const unsigned room = kCapacity - 1 - m_size;
        const bool fits = count <= room;
        unsigned left = fits ? count : room;
        while (left > 0) {
            const unsigned run = std::min(left, kCapacity - m_head);
            T* to = m_data.get() + m_head;
            std::copy(bytes, bytes + run, to);
            m_lineCount += countValue(to, to + run, m_terminator);
            m_head = (m_head + run) % kCapacity;
            m_size += run;
            bytes += run;
            left -= run;
        }
        return fits;
    }

    int readLineLocked(T* destination, unsigned maximum)
    {
        if (m_lineCount == 0) {
            return -1;
        }
        unsigned copied = 0;
        bool ended = false;
        // At most two runs: up to the end of the ring, then from its start.
        while (copied < maximum && m_size > 0 && !ended) {
            const unsigned run = std::min({contiguousUsedLocked(), m_size, maximum - copied});
            const T* from = m_data.get() + m_tail;
            const T* found = findValue(from, from + run, m_terminator);
            ended = found != from + run;
            const unsigned take = ended ? unsigned(found - from) + 1 : run;
            std::copy(from, from + take, destination + copied);
            copied += take;
            m_tail = (m_tail + take) % kCapacity;
            m_size -= take;
        }
        if (ended) {
            --m_lineCount;
        }
        // An emptied ring starts again at its front: the next cycle's bytes land in memory still
        // warm from this one's instead of walking through half a megabyte of cold lines.
        if (m_size == 0) {
            m_head = 0;
            m_tail = 0;
        }
        return int(copied);
    }

    /// The oldest line's length, terminator included; there is one.
    unsigned lineLengthLocked() const
    {
        const T* from = m_data.get() + m_tail;
        const unsigned run = std::min(contiguousUsedLocked(), m_size);
        const T* found = findValue(from, from + run, m_terminator);
        if (found != from + run) {
            return unsigned(found - from) + 1;
        }
        const T* start = m_data.get();
        return run + unsigned(findValue(start, start + (m_size - run), m_terminator) - start) + 1;
    }

    // Every received byte is searched for NULs and terminators: a byte ring uses the C
    // library's vectorised search, several times faster than a loop over the bytes.
    static const T* findValue(const T* from, const T* to, T value)
    {
        if constexpr (sizeof(T) == 1) {
            const void* found =
                std::memchr(from, static_cast<unsigned char>(value), size_t(to - from));
            return found ? static_cast<const T*>(found) : to;
        } else {
            return std::find(from, to, value);
        }
    }

    static unsigned countValue(const T* from, const T* to, T value)
    {
        unsigned count = 0;
        for (const T* p = findValue(from, to, value); p != to; p = findValue(p + 1, to, value)) {
            ++count;
        }
        return count;
    }

    /// Held bytes from the oldest up to the ring's end or the newest, whichever comes first.
    unsigned contiguousUsedLocked() const
    {
        return m_head >= m_tail ? m_head - m_tail : kCapacity - m_tail;
    }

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
