#ifndef NULLTASKBARPROGRESS_H
#define NULLTASKBARPROGRESS_H

#include "framework/taskbarprogress.h"

/// The taskbar indicator of a desktop without one.
class NullTaskbarProgress : public TaskbarProgress
{
public:
    void attach(QWidget*) override {}
    void setRange(int, int) override {}
    void setValue(int) override {}
    void resume() override {}
};

#endif
