#include "framework/sequenceprogress.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "sensor/areasensor.h"
#include "sensor/exchangegate.h"
#include "sensor/kivinformation.h"

namespace {

// An operation's own overlay, or a question an operation asks: the user's now. A window that
// was open before (the welcome dialog the connect came from) is not: the overlay goes over it.
bool isOperationWindow(QWidget* modal)
{
    return qobject_cast<OperationProgress*>(modal) || qobject_cast<QMessageBox*>(modal) ||
           qobject_cast<QFileDialog*>(modal) || qobject_cast<QColorDialog*>(modal);
}

}  // namespace

SequenceProgress::SequenceProgress(AreaSensor* sensor, QObject* parent)
    : QObject(parent)
    , m_sensor(sensor)
{
    m_overlay.setObjectName(QStringLiteral("sequenceProgress"));
    m_timer.setInterval(kLookMs);
    connect(&m_timer, &QTimer::timeout, this, &SequenceProgress::look);
    if (!sensor) {
        return;
    }
    // Taken when the table changes: asked for while the overlay comes up, an unread table
    // would be read from the sensor, inside the very wait the overlay is about.
    connect(sensor, &AreaSensor::informationChanged, this, [this] {
        if (m_sensor) {
            m_product = QString::fromLatin1(m_sensor->getInformation(false)->productName());
        }
    });
    ExchangeGate& gate = sensor->exchangeGate();
    // Looked at while anything waits; idle, the timer rests.
    connect(&gate, &ExchangeGate::sequenceChanged, this, &SequenceProgress::look);
    connect(&gate, &ExchangeGate::interfaceExchangeBegun, this, [this] {
        if (!m_timer.isActive()) {
            m_timer.start();
        }
    });
    connect(&m_overlay, &OperationProgress::operationCanceled, this, [this] {
        if (m_sensor) {
            m_sensor->exchangeGate().cancel();
        }
    });
}

SequenceProgress::~SequenceProgress() = default;

void SequenceProgress::setSensorImages(const QHash<QString, QString>& images)
{
    m_overlay.setSensorImages(images);
}

void SequenceProgress::look()
{
    ExchangeGate* gate = m_sensor ? &m_sensor->exchangeGate() : nullptr;
    const bool sequence = gate && gate->isSequenceRunning();
    const qint64 waited = !gate ? -1 : sequence ? gate->sequenceAgeMs() : gate->interfaceWaitMs();
    if (waited < 0) {
        m_timer.stop();
        hideOverlay();
        return;
    }
    if (!m_timer.isActive()) {
        m_timer.start();
    }
    // A question or an operation's own overlay is the user's now; this one waits behind.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &m_overlay && isOperationWindow(modal)) {
        hideOverlay();
        return;
    }
    // An overlay still up from the wait before (a lone exchange, which offers no Cancel) shows
    // what waits now at once: left as it was until this wait had lasted too, it offered a greyed
    // Cancel while the new sequence could be cancelled, and the sensor slow enough to show it
    // could go silent before the Cancel came.
    if (waited < kShowAfterMs && !m_overlay.isVisible()) {
        return;
    }
    const QString title =
        sequence ? tr("%1...").arg(gate->sequenceName()) : tr("Waiting for the sensor's answer...");
    if (m_overlay.isVisible() && title == m_shownTitle) {
        return;
    }
    m_overlay.setTitle(title, m_product);
    m_overlay.setDirection(sequence && gate->sequenceWrites() ? OperationProgress::PC_TO_SENSOR
                                                              : OperationProgress::SENSOR_TO_PC);
    m_overlay.setBusy();
    // A lone exchange has nothing left to stop once it waits; a cancelled sequence stops at
    // its next exchange; one that only brings the sensor back to rest goes on through a cancel,
    // and offers none: a greyed Cancel for seconds looked like one withheld.
    const bool offered = !sequence || gate->isSequenceCancellable();
    m_overlay.setCancelShown(offered);
    m_overlay.setCancelEnabled(offered && sequence && !gate->isCancelled());
    m_shownTitle = title;
    if (!m_overlay.isVisible()) {
        m_overlay.show();
    }
}

void SequenceProgress::hideOverlay()
{
    if (m_overlay.isVisible()) {
        m_overlay.hide();
    }
    m_shownTitle.clear();
}
