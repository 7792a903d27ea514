#ifndef LOGHEADER_H
#define LOGHEADER_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include "logs/loglinereader.h"

class QIODevice;

/// The header of a scan log, read in one pass: the lines from the start of the file up to the
/// first record, and no more than `kMaxBytes` of the file whatever it holds, so that a file of
/// one enormous line, or none of a log, is looked at only that far.
///
/// A one-line value is the line after the first of the first `kValueLineLimit` lines that
/// begins with its tag; a multi-line value is every line after the first line that begins with
/// its tag, up to the next line that begins with "[", joined by line ends. A value longer than
/// `maxLogValueBytes` of its tag is not kept: it is told as too long instead.
class LogHeader
{
public:
    /// Room for a multi-line value whose longest line is cut to the reader's limit, and the
    /// lines around it.
    static constexpr qint64 kMaxBytes = 2 * qint64(LogLineReader::kMaxLineLength);
    static constexpr int kValueLineLimit = 60;

    enum class Presence
    {
        Missing,
        Empty,
        Present,
        TooLong
    };

    /// Reads the header of `device` from its start.
    void read(QIODevice* device);
    /// Starts reading the header of `device` from its start, `readSome` goes on with it: a
    /// caller may do other things in between (the device may be used by others meanwhile).
    void begin(QIODevice* device);
    /// Reads the next `lines` lines of the header at most; true once it has been read whole.
    bool readSome(int lines);
    /// Whether a line began with a header tag: without one the file is not a scan log.
    bool hasTags() const { return m_hasTags; }
    /// The one-line value of `tag` without its surrounding white space, still escaped; empty
    /// when it is too long.
    QByteArray value(const char* tag, Presence* presence) const;
    /// The multi-line value of `tag`; false when the tag is absent. Empty when it is too long.
    bool block(const char* tag, QString* text) const;
    /// Whether the value of `tag` was longer than the header keeps.
    bool isTooLong(const char* tag) const;
    /// Where the first record may begin: the start of the line the header ended at. Every line
    /// before it was looked at and begins no record.
    qint64 end() const { return m_end; }

private:
    struct Entry
    {
        const char* tag;
        bool multiLine;
        bool found = false;
        QByteArray value;
        QString text;
        int lines = 0;
        // Bytes of the value in the file, line ends included.
        qint64 bytes = 0;
        qint64 cap = 0;
        bool tooLong = false;
    };

    const Entry* entry(const char* tag) const;

    QVector<Entry> m_entries;
    bool m_hasTags = false;
    // Where a reading begun and not finished stands.
    LogLineReader m_reader;
    QByteArray m_line;
    int m_number = 0;
    int m_awaitingValue = -1;
    int m_collecting = -1;
    bool m_done = true;
    qint64 m_lineStart = 0;
    qint64 m_end = 0;
};

/// Whether the header entry `tag` holds several lines (areas, settings, area input map).
bool isMultiLineLogTag(const QString& tag);
/// The most bytes the value of the header entry `tag` may take in the file, line ends included.
/// A value goes whole to the interface thread, to the panel that reads it: a longer one is
/// neither written nor read. Each is many times what a sensor's project may hold.
qint64 maxLogValueBytes(const QString& tag);

#endif
