#ifndef TABLEROOM_H
#define TABLEROOM_H

class QTableView;

// A table squeezed by its layout (a short dock, another dock on its side) to a row or none tells
// the user nothing and looks broken: it keeps room for a few rows, and what holds it scrolls.

/// The height that shows the header of `table` and `rows` of its rows, each as high as its first
/// shown row (its default row height while it shows none), with room for a sideways scroll bar
/// where one may show.
int tableHeightForRows(const QTableView* table, int rows);

/// Keeps `table` at least that high for `rows` rows, as its rows come and change height.
void keepRoomForRows(QTableView* table, int rows);

#endif
