// Plays one-shot sound cues from a dictionary of audio sources; the sound setting pauses all audio.
#pragma once

#include "flow/SoundTrigger.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

#include <functional>
#include <map>
#include <string>

namespace pelmora {

class AudioSource;

/// The cue sources, filled in the scene.
using Sounds = std::map<SoundTrigger, Ref<AudioSource>>;

/// A cue known by name only (bound from the interface or an animation event).
struct SoundCue {
    Ref<AudioSource> source;
    /// Real seconds; a play sooner than this after the cue's last one is dropped, so a burst of
    /// arrivals ticks at a steady pace instead of piling up. 0: every play sounds.
    float minInterval = 0.0f;
    double lastPlayed = -1.0e9;
};

using SoundCues = std::map<std::string, SoundCue, std::less<>>;

/// Persistent.
class SoundManager : public Singleton<SoundManager> {
  public:
    Sounds sounds;
    /// The named cues, filled in the scene.
    SoundCues cues;
    /// The music loops by name, filled in the scene; at most one plays.
    SoundCues music;

    /// Plays (restarts) the cue's source, unless `onlyIfThisSoundNotPlaying` and that cue is playing, or
    /// else `onlyIfNoSoundsPlaying` and any cue is playing.
    void PlaySound(SoundTrigger soundTrigger, bool onlyIfThisSoundNotPlaying, bool onlyIfNoSoundsPlaying);
    /// Plays the cue whose `SoundTrigger` member name, or else named cue, is exactly `sound` (a named
    /// cue within its minInterval of its last play stays quiet); any other text does nothing.
    void TryPlaySound(const std::string& sound);
    /// TryPlaySound on the instance, when there is one (game code calls this at its moments).
    static void TryPlay(const std::string& sound);
    /// Starts the named loop, stopping any other; the same loop already playing goes on undisturbed.
    void PlayMusic(const std::string& name);
    void StopMusic();

  private:
    AudioSource* SourceOf(SoundTrigger soundTrigger) const;
    bool AnyPlaying() const;
};

}  // namespace pelmora
