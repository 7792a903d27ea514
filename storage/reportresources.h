#ifndef REPORTRESOURCES_H
#define REPORTRESOURCES_H

/// Registers the report templates, style sheet and logo; they live in a static library, so
/// nothing else does. Safe to call any number of times.
void initReportResources();

#endif
