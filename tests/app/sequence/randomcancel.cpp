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

void RandomCancel::look()
{
    QList<QByteArray> more;
    if (m_sensor->requests(&more)) {
        m_before << more;
    }
    const QList<OperationProgress*> overlays = SequenceWindow::cancellableOverlays();
    if (m_before.size() < m_request || overlays.isEmpty()) {
        m_timer.start(kLookMs);
        return;
    }
    m_pressed = true;
    overlays.constFirst()->findChild<QAbstractButton*>(QStringLiteral("cancelButton"))->click();
}
