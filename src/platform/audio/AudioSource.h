// A component that plays one clip through the engine's sound module.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <memory>

namespace pelmora {

class AudioClip;

class AudioSource : public Component {
  public:
    /// The clip that Play starts; set by the scene (AudioClip::Load).
    std::shared_ptr<const AudioClip> clip;
    /// Plays the clip over and over (music) until stopped; read when Play starts it.
    bool loop = false;

    /// Starts the clip from its beginning; a source that is already playing restarts.
    void Play();
    /// Ends the sound at once.
    void Stop();
    /// True while the clip plays (also while the global pause holds it).
    bool isPlaying() const;
    /// Loudness 0 to 1; applies to the sound already playing too.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    void OnDisable() override { Stop(); }

  private:
    VoiceId voice_ = 0;
    float volume_ = 1.0f;
};

}  // namespace pelmora
