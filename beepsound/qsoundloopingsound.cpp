#include "beepsound/qsoundloopingsound.h"

#include <QSound>

QSoundLoopingSound::QSoundLoopingSound(const QString& fileName)
    : m_sound(std::make_unique<QSound>(fileName))
{
    m_sound->setLoops(QSound::Infinite);
}

QSoundLoopingSound::~QSoundLoopingSound()
{
    m_sound->stop();
}

void QSoundLoopingSound::startLooping()
{
    m_sound->play();
}

void QSoundLoopingSound::stop()
{
    m_sound->stop();
}

bool QSoundLoopingSound::isPlaying() const
{
    return !m_sound->isFinished();
}
