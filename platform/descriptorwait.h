#ifndef DESCRIPTORWAIT_H
#define DESCRIPTORWAIT_H

/// What a wait on a descriptor found.
enum class DescriptorState
{
    Readable,  ///< bytes wait to be read (or the peer's end of stream, which a read tells)
    TimedOut,  ///< nothing came in time
    HungUp,    ///< the far end is gone and nothing is left to read
    Failed     ///< the descriptor is not usable
};

/// Sleeps until `descriptor` has bytes to read or `timeout` ms have passed, so that a thread
/// waiting for a reply costs no wake-ups while nothing arrives. A signal does not cut the wait
/// short: it goes on for what is left of the time.
DescriptorState waitReadable(int descriptor, int timeout);

/// Looks, without waiting or reading, whether the far end of `descriptor` has gone: a
/// connection it closed or a line it hung up, with nothing left unread. Bytes still waiting
/// are for a reader to take first; it finds the end after them.
bool farEndGone(int descriptor);

/// Looks, without waiting or reading, whether the far end of `descriptor` has closed the
/// connection or hung up the line, whatever is still unread: for a link nobody reads, whose
/// last bytes would otherwise hide the end for as long as nobody takes them.
bool farEndHungUp(int descriptor);

#endif
