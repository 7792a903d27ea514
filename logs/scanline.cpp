#include "logs/scanline.h"

#include <charconv>
#include <cstring>

#include "logs/logcapturemode.h"

namespace {

const char* const kIntensityInDistanceMode = "Intensity values in distance only mode.";
const char* const kMultiechoInDistanceMode = "Multiecho values in distance only mode.";
const char* const kMultiechoInIntensityMode =
    "Multiecho values in distance and intensity only mode.";
const char* const kNoIntensity = "No Intensity values in intenisty mode.";
const char* const kUnknownMode = "Capture mode unknown.";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void trim(const char*& begin, const char*& end)
{
    while (begin < end && isBlank(*begin)) {
        ++begin;
    }
    while (end > begin && isBlank(end[-1])) {
        --end;
    }
}

bool contains(const char* begin, const char* end, char c)
{
    return begin < end && std::memchr(begin, c, size_t(end - begin)) != nullptr;
}

const char* find(const char* begin, const char* end, char c)
{
    const void* at = begin < end ? std::memchr(begin, c, size_t(end - begin)) : nullptr;
    return at ? static_cast<const char*>(at) : end;
}

int valueAt(const EchoSpan& step, int echo)
{
    return echo < step.count ? step.values[echo] : 0;
}

int levelAt(const QVector<EchoSpan>& levels, int step, int echo)
{
    return step < levels.size() ? valueAt(levels.at(step), echo) : 0;
}

// A distance or level of a step. -1 closes a step in the decoded vectors: read as itself it
// would pass for a marker and shift the steps after it against those of the other vector. No
// sensor measures -1, so it reads as 0, like any other value that is not one.
int stepValue(const char* begin, const char* end)
{
    const int value = parseLogInt(begin, end);
    return value == -1 ? 0 : value;
}

// "d|l" into both vectors; false when the echo has no "|".
bool decodePair(const char* begin, const char* end, QVector<int>& distances, QVector<int>& levels)
{
    const char* bar = find(begin, end, '|');
    if (bar == end) {
        return false;
    }
    distances.append(stepValue(begin, bar));
    levels.append(stepValue(bar + 1, find(bar + 1, end, '|')));
    return true;
}

// Steps end at -1 markers in multi-echo vectors; the kept part stops before the marker that
// closes step `steps` - 1.
void keepSteps(QVector<int>& values, qint64 steps, bool multiEcho)
{
    if (steps <= 0) {
        values.clear();
        return;
    }
    if (!multiEcho) {
        if (values.size() > steps) {
            values.resize(int(steps));
        }
        return;
    }
    qint64 seen = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) == -1 && ++seen == steps) {
            values.resize(i);
            return;
        }
    }
}

void keepFirstEchoes(QVector<int>& values)
{
    int out = 0;
    bool stepStart = true;
    for (int i = 0; i < values.size(); ++i) {
        const int v = values.at(i);
        if (v == -1) {
            stepStart = true;
        } else if (stepStart) {
            values[out++] = v;
            stepStart = false;
        }
    }
    values.resize(out);
}

void narrow(QVector<int>& values, int fileMode, int view, qint64 steps)
{
    // Whether the steps carry echoes is known before the cut: cut to one step, a record of
    // several echoes has no marker left, and its echoes must not pass for steps.
    const bool markers = values.contains(-1);
    if (!values.isEmpty() && values.last() == -1) {
        values.removeLast();
    }
    keepSteps(values, steps, isMultiEchoMode(fileMode));
    if (markers && !isMultiEchoMode(view)) {
        keepFirstEchoes(values);
    }
}

}  // namespace

QVector<EchoSpan> stepSpans(const QVector<QVector<int>>& steps)
{
    QVector<EchoSpan> spans(steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        spans[i] = {steps.at(i).constData(), steps.at(i).size()};
    }
    return spans;
}

QVector<EchoSpan> stepSpans(const QVector<int>& flat)
{
    QVector<EchoSpan> spans;
    const int* data = flat.constData();
    if (!flat.contains(-1)) {
        spans.resize(flat.size());
        for (int i = 0; i < flat.size(); ++i) {
            spans[i] = {data + i, 1};
        }
        return spans;
    }
    int start = 0;
    for (int i = 0; i < flat.size(); ++i) {
        if (data[i] == -1) {
            spans.append({data + start, i - start});
            start = i + 1;
        }
    }
    spans.append({data + start, flat.size() - start});
    return spans;
}

void appendScanLine(QByteArray& out, int captureMode, const QVector<EchoSpan>& distances,
                    const QVector<EchoSpan>& levels)
{
    for (int s = 0; s < distances.size(); ++s) {
        if (s > 0) {
            out += ';';
        }
        const EchoSpan& step = distances.at(s);
        switch (captureMode) {
            case 1:
            case 5:
                appendDecimal(out, valueAt(step, 0));
                break;
            case 2:
            case 6:
                appendDecimal(out, valueAt(step, 0));
                out += '|';
                appendDecimal(out, step.count > 0 ? levelAt(levels, s, 0) : 0);
                break;
            case 3:
            case 7:
                for (int e = 0; e < step.count; ++e) {
                    if (e > 0) {
                        out += '&';
                    }
                    appendDecimal(out, step.values[e]);
                }
                break;
            default:
                for (int e = 0; e < step.count; ++e) {
                    if (e > 0) {
                        out += '&';
                    }
                    appendDecimal(out, step.values[e]);
                    out += '|';
                    appendDecimal(out, levelAt(levels, s, e));
                }
                break;
        }
    }
}

const char* decodeScanPart(int fileMode, const char* begin, const char* end,
                           QVector<int>& distances, QVector<int>& levels)
{
    trim(begin, end);
    switch (fileMode) {
        case 1:
        case 5:
            if (contains(begin, end, '|')) {
                return kIntensityInDistanceMode;
            }
            if (contains(begin, end, '&')) {
                return kMultiechoInDistanceMode;
            }
            distances.append(stepValue(begin, end));
            return nullptr;
        case 2:
        case 6:
            if (contains(begin, end, '&')) {
                return kMultiechoInIntensityMode;
            }
            return decodePair(begin, end, distances, levels) ? nullptr : kNoIntensity;
        case 3:
        case 7:
            if (contains(begin, end, '|')) {
                return kIntensityInDistanceMode;
            }
            for (const char* echo = begin;;) {
                const char* amp = find(echo, end, '&');
                distances.append(stepValue(echo, amp));
                if (amp == end) {
                    break;
                }
                echo = amp + 1;
            }
            distances.append(-1);
            return nullptr;
        case 4:
        case 8:
            // The writer gives a step without echoes as an empty text; it reads back as one echo of
            // distance 0, as it does in the other modes.
            if (begin == end) {
                distances << 0 << -1;
                levels << 0 << -1;
                return nullptr;
            }
            if (!contains(begin, end, '|')) {
                return kNoIntensity;
            }
            for (const char* echo = begin;;) {
                const char* amp = find(echo, end, '&');
                if (!decodePair(echo, amp, distances, levels)) {
                    return kNoIntensity;
                }
                if (amp == end) {
                    break;
                }
                echo = amp + 1;
            }
            distances.append(-1);
            levels.append(-1);
            return nullptr;
        default:
            return kUnknownMode;
    }
}

void applyCaptureView(int fileMode, int view, qint64 steps, QVector<int>& distances,
                      QVector<int>& levels)
{
    narrow(distances, fileMode, view, steps);
    if (hasIntensities(view)) {
        narrow(levels, fileMode, view, steps);
    } else {
        levels.clear();
    }
}

int parseLogInt(const char* begin, const char* end)
{
    trim(begin, end);
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && *begin == '-') {
            return 0;
        }
    }
    int value = 0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end ? value : 0;
}

void appendDecimal(QByteArray& out, qint64 value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, int(result.ptr - digits));
}

void appendUnsigned(QByteArray& out, quint64 value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, int(result.ptr - digits));
}
