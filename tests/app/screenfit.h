#ifndef SCREENFIT_H
#define SCREENFIT_H

#include <QStringList>

class QWidget;

/// What a user would find cut off in a shown window: every visible label, button, check box,
/// tab, column header, group title, dock title and empty field's placeholder whose text does not
/// fit its widget (measured with the widget's font against its width), every table that shows
/// fewer than five of its rows, and the window itself when it reaches beyond its screen. Each
/// finding names the widget by its object path and says what it lacks; `state` starts each one.
QStringList screenFaults(const QWidget* window, const QString& state);

#endif
