#ifndef TABLEROOM_H
#define TABLEROOM_H

class QTableView;

// A table squeezed by its layout (a short dock, another dock on its side) to a row or none tells
// the user nothing and looks broken: it keeps room for a few rows, and what holds it scrolls.

/// The height that shows the header of `table` and `rows` of its rows, each as high as its first
/// shown row (its default row height while it shows none), with room for a sideways scroll bar
/// where its columns need one.
int tableHeightForRows(const QTableView* table, int rows);

/// The width that shows every column of `table` with its title whole, and its values as far as
/// they are in sight, beside the bar that scrolls its rows: what the table needs, where Qt's
/// default asks for a fixed 256 pixels whatever it holds.
int tableWidthForColumns(const QTableView* table);

/// Whether `table` shows a sideways scroll bar as its columns stand.
bool needsSidewaysBar(const QTableView* table);

/// Keeps `table` at least that high for `rows` rows, as its rows come and change height.
void keepRoomForRows(QTableView* table, int rows);

#endif
