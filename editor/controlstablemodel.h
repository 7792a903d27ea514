#ifndef CONTROLSTABLEMODEL_H
#define CONTROLSTABLEMODEL_H

#include <QAbstractTableModel>
#include <QPointF>
#include <QPointer>

#include "areas/abstractregionobject.h"
#include "areas/kinds/regionrectangletype.h"

/// The points of one region as a table of labels and two coordinates, shown and edited as the
/// plot shows them (its flip and rotation applied). The table holds no coordinates: it reads
/// them from the region and writes every edit back through the region's own point rules.
class ControlsTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
    Q_PROPERTY(bool flipped READ flipped WRITE setFlipped NOTIFY flippedChanged)
    Q_PROPERTY(CoordinateType coordinateType READ coordinateType WRITE setCoordinateType NOTIFY
                   coordinateTypeChanged)

public:
    enum CoordinateType
    {
        CartesianCoordinate = 0,
        PolarCoordinate = 1
    };
    Q_ENUM(CoordinateType)

    enum Column
    {
        LabelColumn = 0,
        FirstColumn = 1,
        SecondColumn = 2,
        ColumnCount = 3
    };

    /// What a replacement of the rows did with them.
    struct Replacement
    {
        /// False when the rows were more than the region takes: it is left unchanged, and
        /// `limit` is the number of rows it takes.
        bool fits = true;
        int limit = 0;
        /// Set with `fits` false when the rows were no more than the table shows, but held more
        /// points besides the centre than a polygon takes: `limit` is then the most points it
        /// takes, and `points` how many the rows held.
        bool tooManyPoints = false;
        int points = 0;
        /// Rows (counted from 0) whose point lay beyond the region's range and was held at it.
        QVector<int> heldRows;
        /// Rows whose point fell on a polygon's centre and so added no point. A last row there
        /// is none of them: it is the polygon's own centre row, which its copy ends with.
        QVector<int> centreRows;
        /// Rows that added no section of a sectioned region: beyond its outline, or on a
        /// section already there.
        QVector<int> droppedRows;
        /// The section boundaries that new points moved or took away (a boundary beyond the
        /// new outline is held at its far edge), and how many it had.
        int sectionsMoved = 0;
        int sectionsBefore = 0;
    };

    /// The most points a polygon takes when none is set: as many as a scan may have steps.
    static const int kDefaultPointLimit;

    explicit ControlsTableModel(QObject* parent = nullptr);

    AbstractRegionObject* region() const { return m_region; }
    double rotation() const { return m_rotation; }
    bool flipped() const { return m_flipped; }
    CoordinateType coordinateType() const { return m_coordinateType; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Writes one coordinate of a row into the region; text that is no number is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    /// Lets the region remove the point of `row`.
    virtual void removeControl(int row);

    /// The most points a polygon's table takes besides its centre row: the sensor's scan steps,
    /// one point per direction it measures. Held within 1 and kDefaultPointLimit.
    int pointLimit() const { return m_pointLimit; }
    void setPointLimit(int limit);
    /// How many rows the region takes after the reset that a replacement begins with: a
    /// polygon its point limit and its centre row, another kind the points it keeps.
    virtual int rowLimit() const;

    /// Replaces the region's points (the section table: its boundaries) by `rows` of table
    /// values, in the current coordinate kind, as one change of the region: one step to undo.
    /// Rows beyond what the region takes leave it unchanged. A polygon takes its rows in time
    /// linear in their number.
    virtual Replacement replaceControls(const QVector<QPointF>& rows);

public slots:
    void setRegion(AbstractRegionObject* region);
    void setRotation(double rotation);
    void setFlipped(bool flipped);
    void setCoordinateType(ControlsTableModel::CoordinateType coordinateType);
    /// Lets the region reset its points; how many rows remain is the region's rule.
    virtual void clear();
    /// Fills the rows that exist from lines of comma- or tab-separated coordinates in the
    /// current coordinate kind; never adds a row of its own.
    virtual void setContent(const QString& text);

signals:
    void rotationChanged(double rotation);
    void flippedChanged(bool flipped);
    void coordinateTypeChanged(ControlsTableModel::CoordinateType coordinateType);

protected:
    // What a row is: a point here, a section boundary in the section table.
    virtual int controlCount() const;
    virtual QPointF controlAt(int row) const;
    virtual void moveControl(int row, const QPointF& point);
    /// Writes a point whose coordinate in `column` the user typed: a rectangle's corner takes
    /// it among the coordinates typed before, any other row goes through `moveControl`.
    virtual void typeControl(int row, int column, const QPointF& point);
    virtual void resetControls();
    virtual QVariant labelAt(int row) const;
    /// The row that adds a point when one is written into it (a polygon's centre entry); -1
    /// when the region has none.
    virtual int extraRow() const;
    /// Adds a point through the row that adds one (`extraRow`).
    virtual void addControl(int extraRow, const QPointF& point);
    /// Writes the region points of a replacement into the reset region; false, with
    /// `result->limit` set, when they are more than it takes.
    virtual bool fillControls(const QVector<QPointF>& points, Replacement* result);
    /// Writes the points row by row, each through the row that adds one while there is one.
    bool fillRowByRow(const QVector<QPointF>& points, int* limit);
    /// After the rows were written: gives the region back the section boundaries it had before
    /// the replacement, fitted to its new outline.
    virtual void keepSections(const QVector<QPoint>& sections);

private:
    void regionChanged();
    void allCellsChanged();
    /// The row's two shown values at full precision.
    QPointF tableValues(int row) const;
    /// Whether the region holds a point written at `point` at the edge of its range instead.
    bool isBeyondRange(const QPointF& point) const;
    /// Whether a value typed in `column` is one of the region's own coordinates (x or y) as
    /// the table shows it now: true for the Cartesian columns of a plot turned by a right
    /// angle, with `alongY` telling which.
    bool columnAxis(int column, const QPointF& values, bool* alongY) const;

    QPointer<AbstractRegionObject> m_region;
    double m_rotation = 0.0;
    bool m_flipped = false;
    CoordinateType m_coordinateType = CartesianCoordinate;
    int m_pointLimit = kDefaultPointLimit;
    bool m_resetting = false;
    /// True while this model writes into the region: its own change is no reason to forget
    /// what was typed.
    bool m_writing = false;
    /// The coordinates typed into a rectangle's corners since it last changed otherwise.
    QVector<RegionRectangleType::TypedCoordinate> m_typed;
};

#endif
