#ifndef REPLAYPACER_H
#define REPLAYPACER_H

/// What a replay loop waits with between two records, so that the rhythm of a replay can be
/// checked by recording the waits a loop asks for instead of the time that passed.
class ReplayPacer
{
public:
    virtual ~ReplayPacer() = default;
    /// Called on the replay thread; returns once `milliseconds` are over.
    virtual void wait(int milliseconds) = 0;
};

/// Sleeps the replay thread for the time asked.
class SleepingReplayPacer : public ReplayPacer
{
public:
    void wait(int milliseconds) override;
};

#endif
