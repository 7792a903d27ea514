#ifndef RECORDINGSOUND_H
#define RECORDINGSOUND_H

#include <memory>

#include "platform/loopingsound.h"

/// A looping sound that only records what it was asked to do, so that tests can follow a
/// beeper without an audio device and without timing the tone.
class RecordingSound : public LoopingSound
{
public:
    struct Record
    {
        int starts = 0;
        int stops = 0;
        bool playing = false;
    };

    void startLooping() override
    {
        ++m_record->starts;
        m_record->playing = true;
    }
    void stop() override
    {
        ++m_record->stops;
        m_record->playing = false;
    }
    bool isPlaying() const override { return m_record->playing; }

    /// What the sound was asked, still readable once its owner has deleted it.
    std::shared_ptr<const Record> record() const { return m_record; }

private:
    std::shared_ptr<Record> m_record = std::make_shared<Record>();
};

#endif
