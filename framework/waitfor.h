#ifndef WAITFOR_H
#define WAITFOR_H

/// Returns after `milliseconds`, running a local event loop meanwhile so that the interface
/// stays alive and other slots run. Not `QZelConnection::waitFor`, which sleeps the calling
/// thread and handles no events.
void waitFor(int milliseconds);

#endif
