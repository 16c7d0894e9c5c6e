// Plays one-shot sound cues from a dictionary of audio sources; the sound setting pauses all audio.
#pragma once

#include "flow/SoundTrigger.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

#include <map>
#include <string>

namespace pelmora {

class AudioSource;

/// The cue sources, filled in the scene.
using Sounds = std::map<SoundTrigger, Ref<AudioSource>>;

/// Persistent.
class SoundManager : public Singleton<SoundManager> {
  public:
    Sounds sounds;

    /// Plays (restarts) the cue's source, unless `onlyIfThisSoundNotPlaying` and that cue is playing, or
    /// else `onlyIfNoSoundsPlaying` and any cue is playing.
    void PlaySound(SoundTrigger soundTrigger, bool onlyIfThisSoundNotPlaying, bool onlyIfNoSoundsPlaying);
    /// Plays the cue whose member name is exactly `sound`; any other text does nothing.
    void TryPlaySound(const std::string& sound);

  private:
    AudioSource* SourceOf(SoundTrigger soundTrigger) const;
    bool AnyPlaying() const;
};

}  // namespace pelmora
