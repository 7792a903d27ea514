#ifndef OUTPUTBEEPER_H
#define OUTPUTBEEPER_H

#include <QObject>

/// Beeps while chosen detection outputs are set.
class OutputBeeper : public QObject
{
    Q_OBJECT

public:
    explicit OutputBeeper(QObject* parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    /// Mask of the detection outputs that beep.
    uint detectionBit() const { return m_detectionBit; }
    void setDetectionBit(uint mask) { m_detectionBit = mask; }
    /// Milliseconds.
    uint period() const { return m_period; }
    void setPeriod(uint period) { m_period = period; }
    void beepOutput(uint) {}

private:
    bool m_active = false;
    uint m_detectionBit = 0;
    uint m_period = 0;
};

#endif
