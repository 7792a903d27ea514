#ifndef LOGLINEREADER_H
#define LOGLINEREADER_H

#include <QByteArray>

class QIODevice;

/// Reads a scan log line by line with its own buffer, keeping the byte offset of every line.
/// Line ends are "\n" with one "\r" before it dropped, so logs written with either line end read
/// the same. The reader positions the device itself before every read, so other users of the
/// same device may move it in between.
class LogLineReader
{
public:
    /// Lines longer than this are cut; the rest up to the line end is skipped. A scan line of the
    /// widest sensor is a few hundred kilobytes, and a damaged file must not fill the memory.
    static constexpr int kMaxLineLength = 16 * 1024 * 1024;

    /// `bufferSize` bytes are read at a time: small for a look at the header, large for records.
    explicit LogLineReader(QIODevice* device = nullptr, int bufferSize = 64 * 1024);

    void setDevice(QIODevice* device);
    /// The next line starts at `offset`.
    void seek(qint64 offset);
    /// Byte offset of the next line.
    qint64 offset() const { return m_bufferOffset + m_begin; }
    bool atEnd();

    /// The next line without its line end; false at the end of the file. `terminated` tells
    /// whether a line end followed it. With `stopAt` at 0 or more, nothing at or behind that
    /// offset is read: a line that goes on there ends unterminated, and the next read is there.
    bool readLine(QByteArray& line, bool* terminated = nullptr, qint64 stopAt = -1);
    /// The next line, or its first `maxLength` bytes when it is longer: then `cut` is set and
    /// the next read goes on inside the line. False at the end of the file.
    bool readLineHead(QByteArray& line, int maxLength, bool* cut);
    /// Passes over the next line without keeping it, stopping at `stopAt` as `readLine` does;
    /// false at the end of the file.
    bool passLine(qint64 stopAt);
    /// Whether the next line begins with `prefix`, looking at no more of it than that.
    bool lineStartsWith(const char* prefix);
    /// Passes over the next line without keeping it, or over the next `chunk` bytes of it when
    /// it is longer, so that a caller may do something else within one enormous line; the next
    /// call then goes on in the same line. `start` is the offset of the line, `matches` tells
    /// whether it begins with `prefix` (told by the call that begins the line, false on the
    /// calls that go on with it), and `finished` whether the line is passed. False at the end of
    /// the file.
    bool skipLine(const QByteArray& prefix, qint64& start, bool& matches, qint64 chunk,
                  bool& finished);

private:
    /// Reads more of the file behind the buffered bytes; false when nothing was left.
    bool fill();

    QIODevice* m_device = nullptr;
    QByteArray m_buffer;
    int m_bufferSize;
    int m_begin = 0;
    int m_end = 0;
    qint64 m_bufferOffset = 0;
    // Offset of the line that skipLine is in the middle of; -1 between lines.
    qint64 m_skippedLineStart = -1;
};

#endif
