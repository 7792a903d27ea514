#ifndef REGIONVIEWFIXTURE_H
#define REGIONVIEWFIXTURE_H

#include <QStringList>
#include <cmath>

#include "editor/regionview.h"
#include "plot/plotareafixture.h"
#include "regionfixture.h"

/// One region page beside a shown plot panel, its message boxes answered from a script.
struct RegionRig
{
    RegionRig()
    {
        view.setDialogs(&plot.dialogs);
        view.setPlotter(&plot.panel);
        view.resize(385, 700);
    }

    /// The polygon warnings shown so far.
    int warnings() const
    {
        int count = 0;
        for (const ScriptedUserDialogs::Request& request : plot.dialogs.requests()) {
            count += request.text.contains(QLatin1String("maximum points count")) ? 1 : 0;
        }
        return count;
    }

    PlotArea plot;
    RegionView view;
};

/// An area holding one polygon of `count` points: an arc ahead of the sensor, closed by the
/// centre point the polygon kind adds.
inline QString arcPolygonArea(int count, int radius = 3000)
{
    QStringList points;
    for (int i = 0; i < count - 1; ++i) {
        const double angle = M_PI * (0.2 + 0.6 * i / (count - 1));
        points.append(QStringLiteral("%1,%2")
                          .arg(qRound(-radius * std::cos(angle)))
                          .arg(qRound(radius * std::sin(angle))));
    }
    return QStringLiteral("Area=1\nType=3:Points=") + points.join(QLatin1Char('|'));
}

#endif
