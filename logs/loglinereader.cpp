#include "logs/loglinereader.h"

#include <QIODevice>
#include <cstring>

LogLineReader::LogLineReader(QIODevice* device, int bufferSize)
    : m_device(device)
    , m_bufferSize(qMax(64, bufferSize))
{}

void LogLineReader::setDevice(QIODevice* device)
{
    m_device = device;
    m_bufferOffset = 0;
    m_begin = m_end = 0;
    m_skippedLineStart = -1;
}

void LogLineReader::seek(qint64 offset)
{
    m_skippedLineStart = -1;
    if (offset >= m_bufferOffset && offset <= m_bufferOffset + m_end) {
        m_begin = int(offset - m_bufferOffset);
        return;
    }
    m_bufferOffset = offset;
    m_begin = m_end = 0;
}

bool LogLineReader::atEnd()
{
    return m_begin == m_end && !fill();
}

bool LogLineReader::fill()
{
    if (!m_device || !m_device->isOpen()) {
        return false;
    }
    if (m_buffer.size() != m_bufferSize) {
        m_buffer.resize(m_bufferSize);
    }
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(m_end - m_begin));
        m_bufferOffset += m_begin;
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_bufferSize) {
        return true;
    }
    const qint64 at = m_bufferOffset + m_end;
    if (m_device->pos() != at && !m_device->seek(at)) {
        return false;
    }
    const qint64 n = m_device->read(m_buffer.data() + m_end, m_bufferSize - m_end);
    if (n <= 0) {
        return false;
    }
    m_end += int(n);
    return true;
}

bool LogLineReader::readLine(QByteArray& line, bool* terminated, qint64 stopAt)
{
    line.clear();
    m_skippedLineStart = -1;
    bool any = false;
    for (;;) {
        const bool stopped = stopAt >= 0 && offset() >= stopAt;
        if (stopped || (m_begin == m_end && !fill())) {
            if (terminated) {
                *terminated = false;
            }
            if (any && line.endsWith('\r')) {
                line.chop(1);
            }
            return any;
        }
        any = true;
        const char* from = m_buffer.constData() + m_begin;
        int available = m_end - m_begin;
        if (stopAt >= 0) {
            available = int(qMin<qint64>(available, stopAt - offset()));
        }
        const auto* nl = static_cast<const char*>(std::memchr(from, '\n', size_t(available)));
        const int length = nl ? int(nl - from) : available;
        const int room = kMaxLineLength - line.size();
        line.append(from, qMin(length, room));
        m_begin += nl ? length + 1 : length;
        if (nl) {
            if (terminated) {
                *terminated = true;
            }
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            return true;
        }
    }
}

bool LogLineReader::readLineHead(QByteArray& line, int maxLength, bool* cut)
{
    line.clear();
    *cut = false;
    m_skippedLineStart = -1;
    bool any = false;
    for (;;) {
        if (m_begin == m_end && !fill()) {
            if (any && line.endsWith('\r')) {
                line.chop(1);
            }
            return any;
        }
        any = true;
        const char* from = m_buffer.constData() + m_begin;
        const int available = m_end - m_begin;
        const auto* nl = static_cast<const char*>(std::memchr(from, '\n', size_t(available)));
        const int length = nl ? int(nl - from) : available;
        const int room = maxLength - line.size();
        if (length > room) {
            line.append(from, room);
            m_begin += room;
            *cut = true;
            return true;
        }
        line.append(from, length);
        m_begin += nl ? length + 1 : length;
        if (nl) {
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            return true;
        }
    }
}

bool LogLineReader::passLine(qint64 stopAt)
{
    m_skippedLineStart = -1;
    bool any = false;
    for (;;) {
        if (offset() >= stopAt || (m_begin == m_end && !fill())) {
            return any;
        }
        any = true;
        const char* from = m_buffer.constData() + m_begin;
        const int available = int(qMin<qint64>(m_end - m_begin, stopAt - offset()));
        const auto* nl = static_cast<const char*>(std::memchr(from, '\n', size_t(available)));
        if (nl) {
            m_begin += int(nl - from) + 1;
            return true;
        }
        m_begin += available;
    }
}

bool LogLineReader::lineStartsWith(const char* prefix)
{
    const int length = int(std::strlen(prefix));
    while (m_end - m_begin < length && fill() && m_end < m_bufferSize) {
    }
    m_skippedLineStart = -1;
    return m_end - m_begin >= length &&
           std::memcmp(m_buffer.constData() + m_begin, prefix, size_t(length)) == 0;
}

bool LogLineReader::skipLine(const QByteArray& prefix, qint64& start, bool& matches, qint64 chunk,
                             bool& finished)
{
    if (m_skippedLineStart < 0 && m_end - m_begin < prefix.size()) {
        fill();
    }
    if (m_begin == m_end && !fill()) {
        m_skippedLineStart = -1;
        return false;
    }
    if (m_skippedLineStart >= 0) {
        start = m_skippedLineStart;
        matches = false;
    } else {
        start = offset();
        matches = m_end - m_begin >= prefix.size() &&
                  std::memcmp(m_buffer.constData() + m_begin, prefix.constData(),
                              size_t(prefix.size())) == 0;
    }
    const qint64 limit = offset() + qMax<qint64>(1, chunk);
    for (;;) {
        const char* from = m_buffer.constData() + m_begin;
        const auto* nl = static_cast<const char*>(std::memchr(from, '\n', size_t(m_end - m_begin)));
        if (nl) {
            m_begin += int(nl - from) + 1;
            m_skippedLineStart = -1;
            finished = true;
            return true;
        }
        m_begin = m_end;
        if (!fill()) {
            // The file ends inside the line: it is passed all the same.
            m_skippedLineStart = -1;
            finished = true;
            return true;
        }
        if (offset() >= limit) {
            m_skippedLineStart = start;
            finished = false;
            return true;
        }
    }
}
