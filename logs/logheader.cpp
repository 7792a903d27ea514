#include "logs/logheader.h"

#include <QIODevice>
#include <cstring>
#include <limits>

#include "logs/logtext.h"

namespace {

const char* const kOneLineTags[] = {"[appName]",          "[appVersion]", "[model]",
                                    "[serialNumber]",     "[startStep]",  "[endStep]",
                                    "[frontStep]",        "[totalSteps]", "[minDistance]",
                                    "[maxDistance]",      "[motorSpeed]", "[scanMsec]",
                                    "[auxiliaryOutputs]", "[captureMode]"};
const char* const kMultiLineTags[] = {"[areaRecord]", "[settingRecord]", "[areaInputMapRecord]"};
const QByteArray kRecordTag = QByteArrayLiteral("[timestamp]");
// Header lines are read a good piece at a time: the header is read in one go.
constexpr int kBufferSize = 64 * 1024;
// A model name, a serial number, a count: a line of text at most.
constexpr qint64 kMaxOneLineValueBytes = 64 * 1024;
// A hundred areas of sixteen regions each, polygons of many points, fill a few hundred
// kilobytes; the settings and the input map are far smaller.
constexpr qint64 kMaxAreasBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxBlockBytes = 1024 * 1024;

}  // namespace

bool isMultiLineLogTag(const QString& tag)
{
    for (const char* known : kMultiLineTags) {
        if (tag == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

qint64 maxLogValueBytes(const QString& tag)
{
    if (tag == QLatin1String("[areaRecord]")) {
        return kMaxAreasBytes;
    }
    return isMultiLineLogTag(tag) ? kMaxBlockBytes : kMaxOneLineValueBytes;
}

void LogHeader::read(QIODevice* device)
{
    begin(device);
    while (!readSome(std::numeric_limits<int>::max())) {
    }
}

void LogHeader::begin(QIODevice* device)
{
    m_entries.clear();
    const auto add = [this](const char* tag, bool multiLine) {
        Entry entry;
        entry.tag = tag;
        entry.multiLine = multiLine;
        m_entries.append(entry);
    };
    for (const char* tag : kOneLineTags) {
        add(tag, false);
    }
    for (const char* tag : kMultiLineTags) {
        add(tag, true);
    }
    for (Entry& entry : m_entries) {
        entry.cap = maxLogValueBytes(QLatin1String(entry.tag));
    }
    m_hasTags = false;
    m_reader = LogLineReader(device, kBufferSize);
    m_number = 0;
    m_awaitingValue = -1;
    m_collecting = -1;
    m_done = false;
    m_lineStart = 0;
    m_end = 0;
}

bool LogHeader::readSome(int lines)
{
    LogLineReader& reader = m_reader;
    // Only the lines that hold values are copied; the others are looked at no further than a
    // tag reaches and passed over.
    for (int read = 0; !m_done && read < lines; ++read, ++m_number) {
        // The header always precedes the records. Past its limit it ends inside a line, which
        // the records' index then reads from its start.
        if (reader.offset() >= kMaxBytes || reader.atEnd() ||
            reader.lineStartsWith(kRecordTag.constData())) {
            m_end = reader.offset() >= kMaxBytes ? m_lineStart : reader.offset();
            m_done = true;
            break;
        }
        m_lineStart = reader.offset();
        const bool tagLine = reader.lineStartsWith("[");
        int tagged = -1;
        for (int i = 0; tagLine && i < m_entries.size(); ++i) {
            const Entry& entry = m_entries.at(i);
            if (!entry.found && (entry.multiLine || m_number < kValueLineLimit) &&
                reader.lineStartsWith(entry.tag)) {
                tagged = i;
                break;
            }
        }
        const bool collecting =
            m_collecting >= 0 && !tagLine && !m_entries.at(m_collecting).tooLong;
        if (m_awaitingValue >= 0 || collecting) {
            reader.readLine(m_line, nullptr, kMaxBytes);
        } else {
            reader.passLine(kMaxBytes);
        }
        if (m_awaitingValue >= 0) {
            Entry& entry = m_entries[m_awaitingValue];
            entry.tooLong = m_line.size() + 1 > entry.cap;
            entry.value = entry.tooLong ? QByteArray() : m_line.trimmed();
            m_awaitingValue = -1;
        } else if (collecting) {
            // The lines of a value are joined by line ends; the last one ends the value.
            Entry& entry = m_entries[m_collecting];
            entry.bytes += m_line.size() + 1;
            if (entry.bytes > entry.cap) {
                entry.tooLong = true;
                entry.text = QString();
            } else {
                if (entry.lines++ > 0) {
                    entry.text += QLatin1Char('\n');
                }
                entry.text += decodeLogBlockLine(m_line);
            }
        }
        if (!tagLine) {
            continue;
        }
        m_collecting = -1;
        if (tagged >= 0) {
            Entry& entry = m_entries[tagged];
            entry.found = true;
            m_hasTags = true;
            (entry.multiLine ? m_collecting : m_awaitingValue) = tagged;
        }
    }
    if (m_done) {
        m_reader.setDevice(nullptr);
        m_line.clear();
    }
    return m_done;
}

const LogHeader::Entry* LogHeader::entry(const char* tag) const
{
    for (const Entry& entry : m_entries) {
        if (std::strcmp(entry.tag, tag) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

QByteArray LogHeader::value(const char* tag, Presence* presence) const
{
    const Entry* found = entry(tag);
    if (!found || !found->found) {
        *presence = Presence::Missing;
        return QByteArray();
    }
    if (found->tooLong) {
        *presence = Presence::TooLong;
        return QByteArray();
    }
    *presence = found->value.isEmpty() ? Presence::Empty : Presence::Present;
    return found->value;
}

bool LogHeader::isTooLong(const char* tag) const
{
    const Entry* found = entry(tag);
    return found && found->tooLong;
}

bool LogHeader::block(const char* tag, QString* text) const
{
    const Entry* found = entry(tag);
    if (!found || !found->found) {
        text->clear();
        return false;
    }
    *text = found->text;
    return true;
}
