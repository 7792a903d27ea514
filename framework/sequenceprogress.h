#ifndef SEQUENCEPROGRESS_H
#define SEQUENCEPROGRESS_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "framework/operationprogress.h"

class AreaSensor;

/// The progress overlay of whatever the interface thread waits for on the sensor: a sequence
/// of exchanges that lasts (connecting, reading the settings, ...) shows its name, a busy bar
/// and a Cancel that cancels it between two exchanges; a single exchange outside any sequence
/// that keeps the window waiting shows what it waits for, without Cancel. It comes up once
/// the wait has lasted `kShowAfterMs`, gives way to any other modal window (an operation's own
/// overlay, a question) and goes when the wait is over.
class SequenceProgress : public QObject
{
    Q_OBJECT

public:
    /// A wait shorter than this shows nothing: the overlay would only flash up.
    static constexpr int kShowAfterMs = 500;
    /// How often a running wait is looked at; the interface thread runs its timers at least
    /// this often while it waits.
    static constexpr int kLookMs = 100;

    explicit SequenceProgress(AreaSensor* sensor, QObject* parent = nullptr);
    ~SequenceProgress() override;

    OperationProgress& overlay() { return m_overlay; }
    void setSensorImages(const QHash<QString, QString>& images);

private:
    /// Shows, updates or hides the overlay as the wait now stands.
    void look();
    void hideOverlay();

    QPointer<AreaSensor> m_sensor;
    OperationProgress m_overlay;
    QTimer m_timer;
    QString m_shownTitle;
    QString m_product;
};

#endif
