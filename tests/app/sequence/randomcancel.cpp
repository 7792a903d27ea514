#include "randomcancel.h"

#include <QAbstractButton>

#include "framework/operationprogress.h"
#include "sequencewindow.h"
#include "support/emulatorprocess.h"

namespace {

// How often the sensor's requests and the overlays are looked at: well within the time a slow
// sensor takes to answer one request.
constexpr int kLookMs = 10;

}  // namespace

RandomCancel::RandomCancel(int request, EmulatorProcess* sensor)
    : m_sensor(sensor)
    , m_request(request)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RandomCancel::look);
    m_timer.start(kLookMs);
}

RandomCancel::RandomCancel(const QByteArray& head, EmulatorProcess* sensor)
    : RandomCancel(0, sensor)
{
    m_head = head;
}

bool RandomCancel::headSent() const
{
    for (const QByteArray& request : m_before) {
        if (request.startsWith(m_head)) {
            return true;
        }
    }
    return false;
}

void RandomCancel::look()
{
    QList<QByteArray> more;
    if (m_sensor->requests(&more)) {
        m_before << more;
    }
    const QList<OperationProgress*> overlays = SequenceWindow::cancellableOverlays();
    const bool due = m_head.isEmpty() ? m_before.size() >= m_request : headSent();
    if (!due || overlays.isEmpty()) {
        m_timer.start(kLookMs);
        return;
    }
    m_pressed = true;
    overlays.constFirst()->findChild<QAbstractButton*>(QStringLiteral("cancelButton"))->click();
    // The held answer comes after the press, as a sensor's that takes its time.
    if (!m_head.isEmpty()) {
        m_sensor->control("release");
    }
}
