#ifndef DISPLAYFRAME_H
#define DISPLAYFRAME_H

class QWidget;

/// The time between two frames of the display that `widget` is shown on, in milliseconds:
/// drawing more often than that shows nothing more. A display that does not tell its rate
/// counts as one of 60 Hz.
int displayFrameInterval(const QWidget* widget);

#endif
