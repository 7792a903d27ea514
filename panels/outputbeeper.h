#ifndef OUTPUTBEEPER_H
#define OUTPUTBEEPER_H

#include <QObject>
#include <QPointer>
#include <memory>

class LoopingSound;
class QTimer;

/// Sounds a tone on the PC while chosen detection outputs of the sensor are on.
class OutputBeeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(unsigned int beepBit READ beepBit WRITE setBeepBit NOTIFY beepBitChanged)
    Q_PROPERTY(unsigned int detectionBit READ detectionBit WRITE setDetectionBit NOTIFY
                   detectionBitChanged)
    Q_PROPERTY(unsigned int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    /// Plays the program's own tone through the machine's sound output.
    explicit OutputBeeper(QObject* parent = nullptr);
    /// Plays `sound` instead.
    explicit OutputBeeper(std::unique_ptr<LoopingSound> sound, QObject* parent = nullptr);
    ~OutputBeeper() override;

    /// The output number last chosen with `setBeepBit`.
    unsigned int beepBit() const { return m_beepBit; }
    /// Bit mask of the detection outputs that beep.
    unsigned int detectionBit() const { return m_detectionBit; }
    /// Milliseconds that one detection keeps the tone on at least.
    unsigned int period() const { return m_period; }
    bool isActive() const { return m_active; }
    /// Milliseconds that starting the sound took at most so far.
    unsigned int longestPlayTime() const { return m_longestPlayTime; }
    bool isBeeping() const;

public slots:
    void setBeepBit(unsigned int number);
    void setDetectionBit(unsigned int mask);
    /// Feeds one scan's detection word (-1 when the scan had none).
    void beepOutput(int detection);
    void setPeriod(unsigned int period);
    void setActive(bool active);

signals:
    void beepBitChanged(unsigned int number);
    void detectionBitChanged(unsigned int mask);
    void periodChanged(unsigned int period);
    void activeChanged(bool active);

private slots:
    void stopBeep();

private:
    std::unique_ptr<LoopingSound> m_sound;
    unsigned int m_beepBit = 1;
    unsigned int m_detectionBit = 1;
    QPointer<QTimer> m_timer;
    unsigned int m_period = 25;
    bool m_active = false;
    unsigned int m_longestPlayTime = 0;
};

#endif
