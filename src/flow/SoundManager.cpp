#include "flow/SoundManager.h"

#include "platform/audio/Audio.h"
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
    // The first flag wins when both are set: the check across all cues is then skipped.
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
    StartCue(cue);
}

void SoundManager::TryPlay(const std::string& sound) {
    if (Instance) Instance->TryPlaySound(sound);
}

void SoundManager::PlayMusic(const std::string& name) {
    for (auto& [loopName, loop] : music) {
        if (loopName != name)
            StopCue(loop);
        else if (!CuePlaying(loop))
            StartCue(loop);
    }
}

void SoundManager::StopMusic() {
    for (auto& entry : music) StopCue(entry.second);
}

bool SoundManager::MusicPlaying(const std::string& name) const {
    const auto it = music.find(name);
    return it != music.end() && CuePlaying(it->second);
}

void SoundManager::Awake() {
    if (ClaimInstance()) binder_.Bind(engine());
}

void SoundManager::OnDestroy() {
    if (Instance == this) binder_.Unbind(engine());
    Singleton<SoundManager>::OnDestroy();
}

// A restart, as a source's Play is.
void SoundManager::StartCue(SoundCue& cue) {
    if (!cue.clip) return;
    AudioBackend& output = engine().GetModule<Audio>().backend();
    output.Stop(cue.voice);
    cue.voice = output.Play(cue.clip, cue.volume, cue.loop);
}

void SoundManager::StopCue(SoundCue& cue) {
    if (cue.voice == 0) return;
    engine().GetModule<Audio>().backend().Stop(cue.voice);
    cue.voice = 0;
}

bool SoundManager::CuePlaying(const SoundCue& cue) const {
    return cue.voice != 0 && engine().GetModule<Audio>().backend().IsPlaying(cue.voice);
}

}  // namespace pelmora
