#ifndef ONDEMANDLOOPINGSOUND_H
#define ONDEMANDLOOPINGSOUND_H

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/loopingsound.h"

/// The program's looping sound, played through the sound library (beepsound/) that its first
/// start loads. A sound library that cannot be loaded is reported once and the sound then stays
/// silent, while starting, stopping and `isPlaying` still follow the caller as with a sound.
class OnDemandLoopingSound : public LoopingSound
{
public:
    /// `fileName` is a WAV file or a resource path (":/..."); the library is looked for in
    /// `folders`.
    OnDemandLoopingSound(const QString& fileName, const QStringList& folders);
    ~OnDemandLoopingSound() override;

    void startLooping() override;
    void stop() override;
    bool isPlaying() const override;

    /// Why the sound library did not load; empty before the first start and once loaded.
    QString errorString() const { return m_error; }

private:
    QString m_fileName;
    QStringList m_folders;
    QString m_error;
    std::unique_ptr<LoopingSound> m_sound;
    bool m_tried = false;
    bool m_playing = false;
};

#endif
