#include "panels/ondemandloopingsound.h"

#include "panels/panelslogging.h"
#include "platform/loadablelibrary.h"

namespace {

using CreateLoopingSound = LoopingSound* (*)(const QString&);

}  // namespace

OnDemandLoopingSound::OnDemandLoopingSound(const QString& fileName, const QStringList& folders)
    : m_fileName(fileName)
    , m_folders(folders)
{}

OnDemandLoopingSound::~OnDemandLoopingSound() = default;

void OnDemandLoopingSound::startLooping()
{
    // Tried once: the beeper starts the sound at every scan while an output is on, and a
    // missing library must not be looked for, nor reported, at each of them.
    if (!m_tried) {
        m_tried = true;
        // The library and its one entry point: beepsound/loopingsoundentry.cpp.
        LoadableLibrary library(QStringLiteral("skarnel_beepsound"), m_folders);
        const auto create =
            reinterpret_cast<CreateLoopingSound>(library.resolve("skarnelCreateLoopingSound"));
        if (create) {
            m_sound.reset(create(m_fileName));
        } else {
            m_error = QStringLiteral("The beeper stays silent without its sound library: %1")
                          .arg(library.errorString());
            qCWarning(lcPanels).noquote() << m_error;
        }
    }
    m_playing = true;
    if (m_sound) {
        m_sound->startLooping();
    }
}

void OnDemandLoopingSound::stop()
{
    m_playing = false;
    if (m_sound) {
        m_sound->stop();
    }
}

bool OnDemandLoopingSound::isPlaying() const
{
    return m_sound ? m_sound->isPlaying() : m_playing;
}
