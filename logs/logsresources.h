#ifndef LOGSRESOURCES_H
#define LOGSRESOURCES_H

/// Registers the pictures of the log panels; they live in a static library, so nothing else
/// does. Safe to call any number of times.
void initLogsResources();

#endif
