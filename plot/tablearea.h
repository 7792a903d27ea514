#ifndef TABLEAREA_H
#define TABLEAREA_H

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVector>
#include <vector>

#include "plot/tablecelldelegate.h"
#include "plot/tablemodel.h"

class QTextStream;

/// The data table's view over its own model: one row per step of the latest scan.
class TableArea : public QTableView
{
    Q_OBJECT

public:
    explicit TableArea(QWidget* parent = nullptr);

    /// Shows a scan; see `TableModel::setValues`. The model holds every scan at once; the rows
    /// shown are repainted at most once a frame of the display, with the latest scan.
    void setValues(const QVector<int>& ranges, const QVector<int>& levels, double threshold);
    /// Makes the cell current and its row the highlighted one; ignored outside the table.
    void selectCell(int row, int column);
    int highlightedRow() const { return m_model.highlightedRow(); }
    /// The present columns' titles, then one line per step; every field ends with ",".
    void writeCsv(QTextStream& stream) const;
    const TableModel& tableModel() const { return m_model; }
    /// Wide enough for every column title side by side, whatever the scan shows, and high
    /// enough for the header and five rows (and a sideways bar while one shows).
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

public slots:
    void increaseFontSize();
    void decreaseFontSize();
    void resizeRows();

private:
    /// Announces the rows shown now, or once the display's frame (or the least time between
    /// two repaints, if longer) since the last announcement is over.
    void announceSoon();
    void announceShownRows();
    /// Repaints the step cells of the rows `first` to `last` whose colour on screen is not the
    /// one their distance gives now.
    void updateStepColours(int first, int last);
    /// Notes the colour of the step cells that `region` painted whole.
    void noteStepColours(const QRegion& region);
    void setSectionMode(int section, QHeaderView::ResizeMode mode);
    void drawGrid(const QRegion& region);

    TableModel m_model;
    TableCellDelegate m_cells;
    QElapsedTimer m_sinceAnnouncement;
    QTimer m_announcement;
    /// Per row, the colour its step cell was last painted in: red (1), plain (0) or not known
    /// (-1: never painted, or only a part of it).
    std::vector<signed char> m_stepColours;
};

#endif
