#include "flow/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace pelmora {

AudioSource* SoundManager::SourceOf(SoundTrigger soundTrigger) const {
    const auto it = sounds.find(soundTrigger);
    return it == sounds.end() ? nullptr : it->second.Get();
}

bool SoundManager::AnyPlaying() const {
    for (const auto& [trigger, source] : sounds) {
        if (const AudioSource* s = source.Get(); s && s->isPlaying()) return true;
    }
    return false;
}

void SoundManager::PlaySound(SoundTrigger soundTrigger, bool onlyIfThisSoundNotPlaying,
                             bool onlyIfNoSoundsPlaying) {
    AudioSource* source = SourceOf(soundTrigger);
    if (!source) {
        // A scene without the cue's source: a configuration fault, but never a crash mid-game.
        Debug::LogWarning("SoundManager has no audio source for cue " +
                          std::to_string(static_cast<int>(soundTrigger)));
        return;
    }
    if (onlyIfThisSoundNotPlaying) {
        if (!source->isPlaying()) source->Play();
    } else if (onlyIfNoSoundsPlaying) {
        if (!AnyPlaying()) source->Play();
    } else {
        source->Play();
    }
}

void SoundManager::TryPlaySound(const std::string& sound) {
    if (const std::optional<SoundTrigger> trigger = SoundTriggerNamed(sound)) {
        PlaySound(*trigger, false, false);
        return;
    }
    const auto it = cues.find(sound);
    if (it == cues.end()) return;
    SoundCue& cue = it->second;
    const double now = Time::unscaledTime();
    if (now - cue.lastPlayed < cue.minInterval) return;
    cue.lastPlayed = now;
    // A cue whose file was missing has no clip: the load has logged it, and it stays silent.
    if (AudioSource* source = cue.source.Get(); source && source->clip) source->Play();
}

void SoundManager::TryPlay(const std::string& sound) {
    if (Instance) Instance->TryPlaySound(sound);
}

void SoundManager::PlayMusic(const std::string& name) {
    for (auto& [loopName, loop] : music) {
        AudioSource* source = loop.source.Get();
        if (!source) continue;
        if (loopName != name) {
            source->Stop();
        } else if (!source->isPlaying() && source->clip) {
            source->Play();
        }
    }
}

void SoundManager::StopMusic() {
    for (auto& entry : music) {
        if (AudioSource* source = entry.second.source.Get()) source->Stop();
    }
}

}  // namespace pelmora
