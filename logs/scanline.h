#ifndef SCANLINE_H
#define SCANLINE_H

#include <QByteArray>
#include <QVector>

// The scan line of a log record: steps joined by ";", the echoes of a step by "&", a distance and
// its intensity by "|"; what a step holds depends on the log's capture mode.

/// The echoes of one step, viewed in place in a record's vectors.
struct EchoSpan
{
    const int* values = nullptr;
    int count = 0;
};

/// One span per step of a record's nested vectors.
QVector<EchoSpan> stepSpans(const QVector<QVector<int>>& steps);
/// One span per step of a flat vector: without -1 every value is a step of one echo; with -1
/// markers the values between them form the steps, and every marker starts a new step.
QVector<EchoSpan> stepSpans(const QVector<int>& flat);

/// Appends the scan line of `distances` and `levels` in `captureMode` (0 writes like 4 and 8).
void appendScanLine(QByteArray& out, int captureMode, const QVector<EchoSpan>& distances,
                    const QVector<EchoSpan>& levels);

/// Decodes one step of a scan line in `fileMode`, appending to the flat vectors (multi-echo
/// modes close the step with -1, so a value of -1 reads as 0). Returns nullptr, or the reason
/// the part does not decode.
const char* decodeScanPart(int fileMode, const char* begin, const char* end,
                           QVector<int>& distances, QVector<int>& levels);

/// Narrows decoded vectors to `view` and to the first `steps` steps; levels are emptied when the
/// view has no intensities.
void applyCaptureView(int fileMode, int view, qint64 steps, QVector<int>& distances,
                      QVector<int>& levels);

/// A signed decimal number between blanks; 0 when the text is not one or does not fit an int.
int parseLogInt(const char* begin, const char* end);
/// Appends `value` in decimal.
void appendDecimal(QByteArray& out, qint64 value);
void appendUnsigned(QByteArray& out, quint64 value);

#endif
