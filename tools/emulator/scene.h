#ifndef SCENE_H
#define SCENE_H

#include <QVector>
#include <QtGlobal>

#include "emulatormodel.h"

/// What the emulated sensor sees: the walls of a room and an object that crosses it.
class Scene
{
public:
    explicit Scene(const EmulatorModel& model);

    /// Distance (mm, 0 for no echo) and reflection level of every measured step at `micros`;
    /// `scan` seeds the noise so that consecutive scans differ.
    void sample(qint64 micros, quint32 scan, QVector<int>* ranges, QVector<int>* levels) const;
    /// The step that looks at the object's centre and the object's distance along the forward
    /// axis at `micros`.
    int objectStep(qint64 micros) const;
    int objectX() const { return m_model.scene.objectDistance; }

private:
    double objectY(qint64 micros) const;

    EmulatorModel m_model;
    // Per measured step: the ray's direction and where it meets the room's walls. They never
    // change, and working them out anew for every scan held fast streams back.
    QVector<double> m_cos;
    QVector<double> m_sin;
    QVector<double> m_wall;
};

#endif
