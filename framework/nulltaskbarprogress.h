#ifndef NULLTASKBARPROGRESS_H
#define NULLTASKBARPROGRESS_H

#include "framework/taskbarprogress.h"

/// The taskbar button of a desktop without one: every step is skipped, and the thumbnail
/// buttons, which do not exist, are never clicked.
class NullTaskbarProgress : public TaskbarProgress
{
public:
    using TaskbarProgress::TaskbarProgress;

    void attach(QWidget*) override {}
    void setRange(int, int) override {}
    void setValue(int) override {}
    void resume() override {}
    void setOverlayIcon(const QIcon&, const QString&) override {}
    void setBusy() override {}
    void setProgressVisible(bool) override {}
    void setThumbnailButtonEnabled(ThumbnailButton, bool) override {}
};

#endif
