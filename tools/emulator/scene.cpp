#include "scene.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Distance along a ray from the sensor to the inside of an axis-aligned room around it.
double wallDistance(double c, double s, const SceneDefinition& room)
{
    double best = 1e12;
    if (c > 1e-9) {
        best = std::min(best, room.front / c);
    } else if (c < -1e-9) {
        best = std::min(best, room.back / -c);
    }
    if (s > 1e-9) {
        best = std::min(best, room.halfWidth / s);
    } else if (s < -1e-9) {
        best = std::min(best, room.halfWidth / -s);
    }
    return best;
}

}  // namespace

Scene::Scene(const EmulatorModel& model)
    : m_model(model)
{
    const int steps = qMax(0, m_model.steps());
    m_cos.resize(steps);
    m_sin.resize(steps);
    m_wall.resize(steps);
    for (int i = 0; i < steps; ++i) {
        const double angle =
            (m_model.firstStep + i - m_model.frontStep) * 2.0 * kPi / m_model.totalSteps;
        m_cos[i] = std::cos(angle);
        m_sin[i] = std::sin(angle);
        m_wall[i] = wallDistance(m_cos[i], m_sin[i], m_model.scene);
    }
}

double Scene::objectY(qint64 micros) const
{
    const SceneDefinition& room = m_model.scene;
    const double span = std::max(0, room.halfWidth - room.objectRadius);
    const double phase = double(micros / 1000 % room.objectPeriodMs) / room.objectPeriodMs;
    // Back and forth between the side walls.
    const double t = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
    return -span + 2.0 * span * t;
}

int Scene::objectStep(qint64 micros) const
{
    const double angle = std::atan2(objectY(micros), double(m_model.scene.objectDistance));
    const int step = m_model.frontStep + int(std::lround(angle * m_model.totalSteps / (2.0 * kPi)));
    return qBound(m_model.firstStep, step, m_model.lastStep);
}

void Scene::sample(qint64 micros, quint32 scan, QVector<int>* ranges, QVector<int>* levels) const
{
    const SceneDefinition& room = m_model.scene;
    const double ox = room.objectDistance;
    const double oy = objectY(micros);
    const double r = room.objectRadius;
    quint32 noise = scan * 2654435761u + 12345u;
    ranges->resize(m_model.steps());
    levels->resize(m_model.steps());
    for (int i = 0; i < m_model.steps(); ++i) {
        const double c = m_cos.at(i);
        const double s = m_sin.at(i);
        double distance = m_wall.at(i);
        int level = room.wallLevel;
        // Ray against the object's circle: the nearer crossing when the ray meets it ahead.
        const double along = ox * c + oy * s;
        const double across2 = ox * ox + oy * oy - along * along;
        if (along > 0 && across2 <= r * r) {
            const double hit = along - std::sqrt(r * r - across2);
            if (hit > 0 && hit < distance) {
                distance = hit;
                level = room.objectLevel;
            }
        }
        noise = noise * 1103515245u + 12345u;
        const int jitter =
            room.noise > 0 ? int((noise >> 16) % quint32(2 * room.noise + 1)) - room.noise : 0;
        int mm = int(std::lround(distance)) + jitter;
        if (mm > m_model.maxRange || mm < 0) {
            mm = 0;
            level = 0;
        }
        (*ranges)[i] = mm;
        (*levels)[i] = level > 0 ? level + jitter * 4 : 0;
    }
}
