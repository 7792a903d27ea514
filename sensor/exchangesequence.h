#ifndef EXCHANGESEQUENCE_H
#define EXCHANGESEQUENCE_H

#include <QPointer>
#include <QString>

#include "sensor/areasensor.h"

/// One run of exchanges for a request of the user, for as long as the object lives: the
/// window shows its name while it lasts, and a cancel refuses what it would still ask of the
/// sensor (see ExchangeGate). Interface thread only.
class ExchangeSequence
{
public:
    /// `name` says what runs, as a user would ("Reading the sensor settings"); `writes` tells
    /// whether it sends to the sensor or reads from it.
    /// `cancellable` false: a sequence that only brings the sensor back to rest, whose every
    /// step goes through a cancel; the overlay offers none.
    ExchangeSequence(AreaSensor* sensor, const QString& name, bool writes = false,
                     bool cancellable = true);
    ~ExchangeSequence();
    ExchangeSequence(const ExchangeSequence&) = delete;
    ExchangeSequence& operator=(const ExchangeSequence&) = delete;

    /// The user cancelled it, or the sequence it runs in.
    bool isCancelled() const;
    /// See ExchangeGate::setLaterParts.
    void setLaterParts(const QString& text);
    /// A box has told that the sequence stopped (see ExchangeGate::noteStopTold).
    bool isStopTold() const;

private:
    QPointer<AreaSensor> m_sensor;
};

#endif
