#include "logs/logheader.h"

#include <QIODevice>
#include <cstring>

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

void LogHeader::read(QIODevice* device)
{
    m_entries.clear();
    for (const char* tag : kOneLineTags) {
        m_entries.append({tag, false, false, QByteArray(), QString()});
    }
    for (const char* tag : kMultiLineTags) {
        m_entries.append({tag, true, false, QByteArray(), QString()});
    }
    m_hasTags = false;

    LogLineReader reader(device, kBufferSize);
    QByteArray line;
    bool terminated = false;
    Entry* awaitingValue = nullptr;
    Entry* collecting = nullptr;
    // Only the lines that hold values are copied; the others are looked at no further than a
    // tag reaches and passed over.
    for (int number = 0; reader.offset() < kMaxBytes && !reader.atEnd(); ++number) {
        // The header always precedes the records.
        if (reader.lineStartsWith(kRecordTag.constData())) {
            break;
        }
        const bool tagLine = reader.lineStartsWith("[");
        Entry* tagged = nullptr;
        for (Entry& entry : m_entries) {
            if (tagLine && !entry.found && (entry.multiLine || number < kValueLineLimit) &&
                reader.lineStartsWith(entry.tag)) {
                tagged = &entry;
                break;
            }
        }
        if (awaitingValue || (collecting && !tagLine)) {
            reader.readLine(line, &terminated, kMaxBytes);
        } else {
            reader.passLine(kMaxBytes);
        }
        if (awaitingValue) {
            awaitingValue->value = line.trimmed();
            awaitingValue = nullptr;
        } else if (collecting && !tagLine) {
            collecting->text += decodeLogBlockLine(line);
            if (terminated) {
                collecting->text += QLatin1Char('\n');
            }
        }
        if (!tagLine) {
            continue;
        }
        collecting = nullptr;
        if (tagged) {
            tagged->found = true;
            m_hasTags = true;
            if (tagged->multiLine) {
                collecting = tagged;
            } else {
                awaitingValue = tagged;
            }
        }
    }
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
    *presence = found->value.isEmpty() ? Presence::Empty : Presence::Present;
    return found->value;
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
