#ifndef TASKBARPROGRESS_H
#define TASKBARPROGRESS_H

#include <memory>

class QWidget;

/// The progress indicator on a window's taskbar button, where the desktop has one.
class TaskbarProgress
{
public:
    virtual ~TaskbarProgress() = default;

    /// Ties the indicator to `window`'s native window (again after every show).
    virtual void attach(QWidget* window) = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void resume() = 0;

    /// The indicator of this desktop; one that does nothing where there is none.
    static std::unique_ptr<TaskbarProgress> create();
};

#endif
