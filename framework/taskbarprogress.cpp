#include "framework/taskbarprogress.h"

#include "framework/nulltaskbarprogress.h"

std::unique_ptr<TaskbarProgress> TaskbarProgress::create()
{
    // Linux desktops offer no taskbar progress that Qt reaches; the overlay works the same.
    return std::make_unique<NullTaskbarProgress>();
}
