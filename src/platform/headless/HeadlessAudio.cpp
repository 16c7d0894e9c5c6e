// Silent sound output.
#include "platform/headless/HeadlessAudio.h"

#include "platform/audio/AudioClip.h"

#include <cmath>

namespace pelmora {

VoiceId HeadlessAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    return voices_.Start(clip, volume, loop);
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
    if (AudioVoice* v = voices_.Find(voice)) v->volume = volume;
}

void HeadlessAudio::Update(float unscaledDeltaTime) {
    if (paused_) return;
    for (AudioVoice& voice : voices_.slots()) {
        if (!voice.active) continue;
        voice.position += static_cast<double>(unscaledDeltaTime) * voice.clip->frequency();
        const double frames = voice.clip->frames();
        if (voice.position < frames) continue;
        if (voice.loop)
            voice.position = std::fmod(voice.position, frames);
        else
            voices_.Stop(voice.id);
    }
}

}  // namespace pelmora
