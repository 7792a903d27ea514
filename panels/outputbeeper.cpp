#include "panels/outputbeeper.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "panels/ondemandloopingsound.h"
#include "panels/panelsresources.h"
#include "platform/loadablelibrary.h"
#include "platform/loopingsound.h"

namespace {

std::unique_ptr<LoopingSound> programTone()
{
    initPanelsResources();
    return std::make_unique<OnDemandLoopingSound>(QStringLiteral(":/OutputBeeperWidget/snd.wav"),
                                                  LoadableLibrary::programFolders());
}

}  // namespace

OutputBeeper::OutputBeeper(QObject* parent)
    : OutputBeeper(programTone(), parent)
{}

OutputBeeper::OutputBeeper(std::unique_ptr<LoopingSound> sound, QObject* parent)
    : QObject(parent)
    , m_sound(std::move(sound))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OutputBeeper::stopBeep);
}

OutputBeeper::~OutputBeeper()
{
    stopBeep();
}

bool OutputBeeper::isBeeping() const
{
    return m_sound->isPlaying();
}

void OutputBeeper::setBeepBit(unsigned int number)
{
    if (number == m_beepBit) {
        return;
    }
    m_beepBit = number;
    // Output n is bit n - 1; unsigned wrap-around sends output 0 to bit 31.
    m_detectionBit = 1u << ((number - 1u) % 32u);
    emit beepBitChanged(number);
}

void OutputBeeper::setDetectionBit(unsigned int mask)
{
    if (mask == m_detectionBit) {
        return;
    }
    m_detectionBit = mask;
    emit detectionBitChanged(mask);
}

void OutputBeeper::setPeriod(unsigned int period)
{
    if (period == m_period) {
        return;
    }
    m_period = period;
    emit periodChanged(period);
}

void OutputBeeper::setActive(bool active)
{
    if (active == m_active) {
        return;
    }
    m_active = active;
    emit activeChanged(active);
}

void OutputBeeper::beepOutput(int detection)
{
    if (!m_active) {
        return;
    }
    if ((static_cast<unsigned int>(detection) & m_detectionBit) != 0) {
        const QSignalBlocker blocker(m_timer);
        if (m_timer->isActive()) {
            m_timer->stop();
        }
        // A period from a damaged profile could exceed what a timer takes; it would then not
        // start at all and leave the tone on after the scans stop.
        const unsigned int hold = std::min<unsigned int>(std::max(m_period, m_longestPlayTime),
                                                         std::numeric_limits<int>::max());
        m_timer->start(static_cast<int>(hold));
        if (!m_sound->isPlaying()) {
            // A sound output that is slow to start must not cut the tone it is starting short.
            QElapsedTimer clock;
            clock.start();
            m_sound->startLooping();
            const auto took = static_cast<unsigned int>(clock.elapsed());
            m_longestPlayTime = std::max(m_longestPlayTime, took);
        }
        return;
    }
    if (m_timer->isActive()) {
        m_timer->stop();
    }
    stopBeep();
}

void OutputBeeper::stopBeep()
{
    if (m_sound->isPlaying()) {
        m_sound->stop();
    }
}
