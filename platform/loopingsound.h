#ifndef LOOPINGSOUND_H
#define LOOPINGSOUND_H

/// A sound played in an endless loop until it is stopped. Starting and stopping return at
/// once, also on a machine that has no audio device: the sound then stays silent and the
/// caller's logic runs as it would with one.
class LoopingSound
{
public:
    virtual ~LoopingSound() = default;

    /// Starts the loop from its beginning.
    virtual void startLooping() = 0;
    virtual void stop() = 0;
    /// Whether the loop runs (from `startLooping` until `stop`).
    virtual bool isPlaying() const = 0;
};

#endif
