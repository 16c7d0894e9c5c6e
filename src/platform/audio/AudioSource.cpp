// Playing a clip from a component.
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/math/ScalarMath.h"

namespace pelmora {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject().name() +
                          "' cannot play while it is disabled or inactive.");
        return;
    }
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + gameObject().name() + "' has no clip to play.");
        return;
    }
    AudioBackend& backend = engine().GetModule<Audio>().backend();
    backend.Stop(voice_);
    voice_ = backend.Play(clip, volume_, loop);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    engine().GetModule<Audio>().backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && engine().GetModule<Audio>().backend().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ScalarMath::Clamp01(volume);
    if (voice_ != 0) engine().GetModule<Audio>().backend().SetVolume(voice_, volume_);
}

}  // namespace pelmora
