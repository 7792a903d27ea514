#ifndef SCENEGRID_H
#define SCENEGRID_H

#include <QLineF>
#include <QRectF>
#include <QVarLengthArray>

/// The cells of the plot's grid for a visible extent: the finest cell in millimetres and the
/// number of levels, each ten times coarser than the one before, up to 100 000 mm.
struct GridLevels
{
    double cell;
    int count;
};

/// QPainter pie angles in sixteenths of a degree.
struct PieAngles
{
    int start;
    int span;
};

/// The lines of one grid pass; holds a frame's worth without allocating.
using GridLineBuffer = QVarLengthArray<QLineF, 100>;
/// The circle radii of one grid pass.
using GridRadiusBuffer = QVarLengthArray<double, 64>;

/// The grid for the larger side `extent` (mm) of the painted rectangle: a level is dropped as
/// the finest once the extent rounds to more than three cells of the next coarser one.
GridLevels gridLevels(double extent);

/// The sensor field's pie for an opening and a sensor rotation (degrees), symmetric about the
/// turned forward axis; the scene's painter angle 0 is scene +x and grows toward scene -y.
PieAngles fieldPieAngles(double opening, double rotation);

/// Appends the radii `cell`, 2 `cell`, ... below `limit` of the polar grid's circles about the
/// sensor that can show in the exposed rectangle: a circle is skipped when its radius reaches
/// the farthest corner of E, or, with the sensor outside E, does not pass its nearest corner.
void appendGridCircles(GridRadiusBuffer& radii, double cell, double limit, const QRectF& exposed);

/// Appends the lines of constant x and of constant y, `cell` apart on multiples of the cell,
/// spanning the grid rectangle `grid`; lines outside the exposed rectangle or on its edge are
/// skipped.
void appendGridLines(GridLineBuffer& lines, const QRectF& grid, const QRectF& exposed, double cell);

#endif
