#ifndef LOGCAPTUREMODE_H
#define LOGCAPTUREMODE_H

#include <QByteArray>

// Capture modes are the sensor's scan commands. A log names its mode in the header; the codes
// and texts are part of the file format and fixed.
//   1 GD, 5 MD: one distance          2 GE, 6 ME: one distance and its intensity
//   3 HD, 7 ND: echoes, distances     4 HE, 8 NE: echoes, distances and intensities
// 0 is no capture mode.

/// The header text of a capture mode ("GD_Capture_mode" ...), empty outside 1 to 8.
QByteArray captureModeText(int code);
/// The capture mode whose text begins `value`, 0 when none does.
int captureModeFromText(const QByteArray& value);
/// Modes 3, 4, 7 and 8: a step may hold several echoes.
bool isMultiEchoMode(int code);
/// Modes 2, 4, 6 and 8: every echo has an intensity.
bool hasIntensities(int code);
/// Whether records of a log in `fileMode` can be handed out in `view`.
bool captureViewAccepted(int fileMode, int view);

#endif
