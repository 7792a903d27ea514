#ifndef QSOUNDLOOPINGSOUND_H
#define QSOUNDLOOPINGSOUND_H

#include <QString>
#include <memory>

#include "platform/loopingsound.h"

class QSound;

/// The looping sound as the program plays it, through Qt Multimedia. On Linux Qt hands the
/// sample to the PulseAudio sound server (PipeWire's stands in for it) without a plugin; with
/// no server reachable it warns once and stays silent, and starting and stopping still return
/// at once.
class QSoundLoopingSound : public LoopingSound
{
public:
    /// `fileName` is a WAV file or a resource path (":/...").
    explicit QSoundLoopingSound(const QString& fileName);
    ~QSoundLoopingSound() override;

    void startLooping() override;
    void stop() override;
    bool isPlaying() const override;

private:
    std::unique_ptr<QSound> m_sound;
};

#endif
