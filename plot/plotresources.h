#ifndef PLOTRESOURCES_H
#define PLOTRESOURCES_H

/// Registers the plot's icons (":/PlotWidget/..."); a resource collection in a static library
/// is not registered by itself. Safe to call any number of times.
void initPlotResources();

#endif
