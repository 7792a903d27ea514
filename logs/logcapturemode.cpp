#include "logs/logcapturemode.h"

namespace {

const char* const kTexts[] = {"GD_Capture_mode", "GE_Capture_mode", "HD_Capture_mode",
                              "HE_Capture_mode", "MD_Capture_mode", "ME_Capture_mode",
                              "ND_Capture_mode", "NE_Capture_mode"};

// Bit v set: view v accepted. A log's records can be narrowed to fewer echoes, to distances only,
// and an N mode to the matching M mode, never widened.
const int kViews[] = {
    0,
    1 << 1,
    1 << 1 | 1 << 2,
    1 << 1 | 1 << 3 | 1 << 5,
    1 << 1 | 1 << 2 | 1 << 3 | 1 << 4 | 1 << 5 | 1 << 6,
    1 << 1 | 1 << 5,
    1 << 1 | 1 << 2 | 1 << 5 | 1 << 6,
    1 << 1 | 1 << 3 | 1 << 5 | 1 << 7,
    0x1FE,
};

}  // namespace

QByteArray captureModeText(int code)
{
    return code >= 1 && code <= 8 ? QByteArray(kTexts[code - 1]) : QByteArray();
}

int captureModeFromText(const QByteArray& value)
{
    for (int code = 1; code <= 8; ++code) {
        if (value.startsWith(kTexts[code - 1])) {
            return code;
        }
    }
    return 0;
}

bool isMultiEchoMode(int code)
{
    return code == 3 || code == 4 || code == 7 || code == 8;
}

bool hasIntensities(int code)
{
    return code == 2 || code == 4 || code == 6 || code == 8;
}

bool captureViewAccepted(int fileMode, int view)
{
    if (fileMode < 1 || fileMode > 8 || view < 1 || view > 8) {
        return false;
    }
    return kViews[fileMode] & (1 << view);
}
