#ifndef SCREENFIT_H
#define SCREENFIT_H

#include <QStringList>

class QWidget;

/// What a user would find cut off in a shown window: every visible label, button, check box,
/// tab, column header, group title, dock title and empty field's placeholder whose text does not
/// fit its widget (measured with the widget's font against its width; a column header that
/// carries its text as a tool tip may be narrower, and a column at the edge of a table that
/// scrolls sideways counts with its part in view), every table with room for fewer than five of
/// its rows of text or fewer than three rows of any kind, every button and tab bar of a dock's
/// tool rows or of the window's own bars that is not in sight whole (cut by its dock's edge or
/// scrolled out of its dock's view), and the window itself when it reaches beyond its screen.
/// Each finding names the widget by its object path and says what it lacks; `state` starts each
/// one. A dock stacked behind another's tab is out of sight, and left out.
QStringList screenFaults(const QWidget* window, const QString& state);

/// What a user misses in `part` (a dock, the bar beneath the plot) of a crowded window: a table
/// of which fewer than three rows are in sight, where the dock itself would have to be scrolled
/// to see them (a table on a page that scrolls within the dock is that page's); a group of the
/// I/O monitor not wholly in sight; a horizontal scroll bar. With `shortTables`, the tables go
/// there instead (a window with no room left to give them).
QStringList roomFaults(const QWidget* part, const QString& state,
                       QStringList* shortTables = nullptr);

#endif
