#ifndef TABLEMODEL_H
#define TABLEMODEL_H

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QVector>

/// One row per step of the latest scan: the step, its distance and, when the scan carries
/// them, its reflection level. Cells are never selectable: the row picked by the user is
/// painted by the model itself, so that it stays marked however the view's selection goes.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kMinimumFontSize = 10;
    static constexpr int kMaximumFontSize = 100;

    explicit TableModel(QObject* parent = nullptr);

    /// Takes a new scan; true when that reset the model. A scan with another step count, or with
    /// levels where the last had none or the reverse, resets it; one of the same shape (the
    /// usual case at 40 scans a second) changes the cells without a word, so that the view
    /// keeps its scroll position and current cell and announces only the rows it shows
    /// (`announceScanRows`). Distances above `threshold` show red.
    bool setValues(const QVector<int>& ranges, const QVector<int>& levels, double threshold);
    /// Announces a new scan in the rows `first` to `last`: their distances and levels. The step
    /// column keeps its texts from one scan of the same shape to the next and is left out, or a
    /// view sizing that column to its contents would measure all its cells again each time;
    /// its colour, which follows the row's distance, changes with the row's repaint.
    void announceScanRows(int first, int last);
    /// Whether the step's distance is above the threshold, which draws its whole row red.
    bool isBeyondThreshold(int row) const;
    /// -1 marks no row.
    void setHighlightedRow(int row);
    int highlightedRow() const { return m_highlightedRow; }
    int fontSize() const { return m_fontSize; }
    /// One point up or down within the bounds; a step beyond a bound emits nothing.
    void increaseFontSize();
    void decreaseFontSize();

    /// The translated title of a column; empty for a column the table never has.
    static QString columnTitle(int column);
    /// Tells the views that the titles are in another language now.
    void announceTitles();
    /// The text of a cell; empty outside the scan.
    QString cellText(int row, int column) const;
    QFont cellFont() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void fontSizeChanged();

private:
    /// Announces a change of the cells of the rows `first` to `last` that exist, from column
    /// `firstColumn` to the last.
    void announceCells(int first, int last, int firstColumn);
    void setFontSize(int size);

    QVector<int> m_ranges;
    QVector<int> m_levels;
    double m_threshold = 0.0;
    int m_fontSize = 12;
    int m_highlightedRow = -1;
    /// The cells' font and its metrics, made again only when the size changes: every cell asks
    /// for them on every repaint, and the step column's width on every scan.
    QFont m_font;
    QFontMetrics m_metrics;
};

#endif
