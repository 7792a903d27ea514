#ifndef NOPACER_H
#define NOPACER_H

#include "logs/replaypacer.h"

/// Never waits: a replay paced by it reads as fast as it can, which is what the log benchmarks
/// measure.
class NoPacer : public ReplayPacer
{
public:
    void wait(int) override {}
};

#endif
